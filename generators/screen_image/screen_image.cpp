/*
 * Packs the marked region into one byte record in memory and replaces the .SIF file with it, as
 * the writer that generator_main is given for this build.
 */
#include "screen_image.hpp"

#include <string>

#include "generators/core/generator_main.hpp"
#include "pc/dos_files.hpp"
#include "pc/file_replacement.hpp"

namespace screen_image {

using gen::Byte;

const gen::CoreBuild fentak_build{
    "Generate Mivel Screen Image File : ", "=Screen-Image-File  ", 9, gen::ScreenMap::one_based, false,
};

int generator_entry(unsigned char* const* areas, int area_count) {
    return gen::generator_main(areas, area_count, fentak_build, generate_screen_image_file);
}

std::vector<Byte> screen_image_record(const gen::GeneratorParameters& p) {
    const gen::Region& region = p.region;
    std::vector<Byte> record;
    // Four header bytes and two bytes per cell: a full screen of 80 by 25 takes 4 + 2 * 2000 =
    // 4004 bytes.
    record.reserve(4 + 2 * static_cast<std::size_t>(region.width() * region.height()));
    // The region counts rows and columns from 1, the record from 0, so the top left corner is
    // stored as 0, 0. Each header value has one byte, and the cast would cut off anything above
    // 255.
    record.push_back(static_cast<Byte>(region.top - 1));
    record.push_back(static_cast<Byte>(region.left - 1));
    record.push_back(static_cast<Byte>(region.width()));
    record.push_back(static_cast<Byte>(region.height()));
    for (int row = region.top; row <= region.bottom; ++row)
        for (int column = region.left; column <= region.right; ++column) {
            record.push_back(p.text(row, column));
            record.push_back(p.attribute(row, column));
        }
    return record;
}

// The file takes its name only once the whole record is on disk: a write
// that fails leaves the file that was there before.
bool generate_screen_image_file(gen::GeneratorRun& run) {
    const std::string name = run.base + ".SIF";
    const std::vector<Byte> record = screen_image_record(run.parameters);
    pc::dos::FileReplacement file;
    std::uint8_t status = file.begin(name);
    // Each step runs only while the status is still none, so the first error skips the rest,
    // commit included, and is the one tested at the end.
    if (status == pc::dos::error::none) status = file.write(record);
    if (status == pc::dos::error::none) status = file.commit();
    if (status != pc::dos::error::none) run.file_failed(name);
    return status == pc::dos::error::none;
}

}  // namespace screen_image
