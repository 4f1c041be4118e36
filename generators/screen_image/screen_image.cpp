#include "screen_image.hpp"

#include <string>

#include "generators/core/generator_main.hpp"
#include "lib/files.hpp"

namespace screen_image {

using gen::Byte;

const gen::CoreBuild fentak_build{
    "Generate Mivel Screen Image File : ", "=Screen-Image-File  ", 9, gen::ScreenMap::one_based, false,
};

int generator_entry(unsigned char* const* areas, int area_count) {
    return gen::generator_main(areas, area_count, fentak_build, generate_screen_image_file);
}

namespace {
constexpr Byte sif_attribute = 0x00;
constexpr Byte sif_open_mode = 0x01;  // write
constexpr Byte no_error = 0;
}  // namespace

std::vector<Byte> screen_image_record(const gen::GeneratorParameters& p) {
    const gen::Region& region = p.region;
    std::vector<Byte> record;
    record.reserve(4 + 2 * static_cast<std::size_t>(region.width() * region.height()));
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

bool generate_screen_image_file(gen::GeneratorRun& run) {
    const std::string name = run.base + ".SIF";
    const svc::FileName sif_file_name = svc::file_name(name);
    const std::vector<Byte> record = screen_image_record(run.parameters);

    Byte sif_status = 0;
    svc::FLE_DELETE_FILE(sif_file_name);
    svc::FLE_CREATE_FILE(sif_file_name, sif_attribute, sif_status);
    if (sif_status != no_error) {
        run.file_failed(name);
        return false;
    }
    svc::Word sif_handle{};
    svc::FLE_OPEN_FILE(sif_file_name, sif_open_mode, sif_handle, sif_status);
    if (sif_status != no_error) {
        run.file_failed(name);
        return false;
    }
    const svc::Word sif_count = svc::word(static_cast<std::uint16_t>(record.size()));
    svc::Word sif_done{};
    svc::FLE_WRITE_FILE2(sif_handle, sif_count, sif_done, sif_status, record);
    bool written = sif_status == no_error && sif_done == sif_count;
    svc::FLE_CLOSE_FILE(sif_handle, sif_status);
    written = written && sif_status == no_error;
    if (!written) run.file_failed(name);
    return written;
}

}  // namespace screen_image
