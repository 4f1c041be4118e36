#pragma once
// The service routine library, every routine under its name.

#include "conversions.hpp"
#include "files.hpp"
#include "keyboard.hpp"
#include "screen.hpp"
#include "sound.hpp"
#include "video.hpp"
