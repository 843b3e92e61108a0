// platform/app/internal/window_screenshot.h — PNG files of what the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

class Log;

// Reads (x, y, w, h) of the bound read framebuffer (GL's bottom-left origin) and writes it to `path` as an
// RGB PNG, top row first. Logs one line either way; false when the file could not be written.
bool saveScreenshot(Log& log, const std::string& path, int x, int y, int w, int h);
// Writes RGBA pixels given bottom row first (as OpenGL reads them) as an RGB PNG.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace gb
