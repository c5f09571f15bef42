/*
 * Converts between Bitmap pixels and PNG files, with zlib doing the compression and checksums.
 * Writing filters the rows, deflates them into a single data chunk and saves the assembled bytes
 * in one go. Reading works backwards: it walks the chunks and checks each checksum, joins the
 * compressed data, inflates it, then undoes the row filters from top to bottom, since each row may
 * depend on the one above.
 */
#include "engine/backend/sdl/PngFile.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG integers are big-endian, so the top byte goes first whatever the machine's own order.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The length counts only the data, while the checksum covers the type and the data, hence `start`
// is taken after the length is written. The type array has a fifth element for the terminating
// zero, which is not copied.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by picking the one
// closest to a + b - c. Ties must go to a, then b, or decoding would drift from the encoder. For a
// = 10, b = 20, c = 10 the estimate is 20, so b wins.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const Bitmap& image) {
    if (image.IsEmpty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        LogLine(LogLevel::Warning) << "not writing " << file.string() << ": the picture is empty";
        return false;
    }
    // Scanlines with the "up" filter: screenshots are mostly flat areas, which it zeroes.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * image.height);
    // The row above the first one counts as zeros, so the first row is stored unchanged.
    std::vector<std::uint8_t> prev(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) std::memcpy(&row[x * 3], image.At(x, y), 3);
        // Every scanline starts with its filter number; 2 is "up".
        raw.push_back(2);
        // Differences wrap modulo 256: 5 under 10 is stored as 251, and the reader gets 5 back
        // from 251 + 10 = 261.
        for (std::size_t i = 0; i < stride; ++i) raw.push_back(static_cast<std::uint8_t>(row[i] - prev[i]));
        prev.swap(row);
    }
    // compressBound gives the worst-case size for the buffer; compress2 then replaces packedSize
    // with the real one, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        LogLine(LogLevel::Warning) << "cannot compress the picture for " << file.string();
        return false;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open is caught here too, because writing to a failed stream does nothing.
    if (!f) {
        LogLine(LogLevel::Warning) << "cannot write " << file.string();
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, Bitmap& image, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "cannot open " + file.string();
        return false;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (data.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), data.begin())) {
        error = "not a PNG file";
        return false;
    }
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    bool ended = false;
    // 12 bytes is the smallest chunk: length, type and checksum of 4 bytes each. The loop
    // condition also keeps the subtraction in the length check below from wrapping.
    for (std::size_t pos = 8; pos + 12 <= data.size() && !ended;) {
        const std::uint32_t length = GetU32(&data[pos]);
        if (length > data.size() - pos - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::string type(reinterpret_cast<const char*>(&data[pos + 4]), 4);
        const std::uint8_t* body = &data[pos + 8];
        if (crc32(0, &data[pos + 4], length + 4) != GetU32(body + length)) {
            error = "chunk " + type + " is damaged (checksum)";
            return false;
        }
        if (type == "IHDR") {
            if (length != 13) {
                error = "bad header";
                return false;
            }
            width = GetU32(body);
            height = GetU32(body + 4);
            // Bytes 8, 9 and 12 of the header are bit depth, colour type (2 is RGB, 6 is RGBA) and
            // interlacing.
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0) {
                error = "only 8-bit RGB or RGBA non-interlaced pictures are read";
                return false;
            }
            channels = body[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks at arbitrary points, so
            // they are joined before inflating. Other chunk types are skipped once their checksum
            // matches.
            packed.insert(packed.end(), body, body + length);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + length;
    }
    // channels stays 0 when no header was found. The size limit bounds the buffer allocated below
    // to about 1 GiB, reached at 16384 x 16384 RGBA.
    if (!channels || width == 0 || height == 0 || width > 16384 || height > 16384) {
        error = "missing or unreasonable header";
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated size must match exactly: one filter byte plus the pixels for every row. Data
    // that is too long fails in uncompress, data that is too short fails the size comparison.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size()) {
        error = "the picture data is damaged";
        return false;
    }
    // Failures up to here leave the caller's picture untouched; an unknown row filter below
    // returns false after it has been replaced.
    image = Bitmap(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        const std::uint8_t filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are the same channel of the adjacent pixel, so they lie `channels` bytes
            // back, and count as 0 left of the first pixel. They come from already restored rows,
            // not from the filtered data.
            const int a = i >= static_cast<std::size_t>(channels) ? cur[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(channels) ? prev[i - channels] : 0;
            int v = line[1 + i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                // The sum is taken as int, so it does not wrap before halving: 200 and 100 average
                // to 150.
                case 3: v += (a + b) / 2; break;
                case 4: v += Paeth(a, b, c); break;
                default: error = "unknown row filter"; return false;
            }
            cur[i] = static_cast<std::uint8_t>(v);
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(static_cast<int>(x), static_cast<int>(y));
            p[0] = cur[x * channels];
            p[1] = cur[x * channels + 1];
            p[2] = cur[x * channels + 2];
            // RGB pictures get an opaque alpha.
            p[3] = channels == 4 ? cur[x * channels + 3] : 255;
        }
        prev.swap(cur);
    }
    return true;
}

}  // namespace engine
