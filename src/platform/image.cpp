/*
 * Moves pictures between PNG files and tightly packed RGBA8 buffers, and measures how far two such
 * buffers differ. Loading decodes through SDL_image and copies the rows out of a converted
 * surface. Saving has two stages: the picture is encoded into a string through a custom SDL
 * stream, and that string then goes to disk with POSIX calls, so a failed encoding never touches
 * the destination. Loading and saving both check that SDL_image is available before calling it,
 * and report failure as a Result that names the path.
 */
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/lazy/runtime_libraries.h"

namespace platform {

// The caller keeps x and y inside the picture, because At does no range check.
Color Image::PixelColor(int x, int y) const {
  const uint8_t* p = At(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

core::Result<Image> LoadPng(const std::string& path) {
  if (!RuntimeLibraries::SdlImage().Available())
    return core::Fail(path + ": " + RuntimeLibraries::SdlImage().Problem());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return core::Fail(path + ": " + IMG_GetError());
  // RGBA32 fixes the order of the bytes in memory as R, G, B, A on either endianness, which is the
  // order PixelColor reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return core::Fail(path + ": cannot convert to RGBA (" + SDL_GetError() + ")");
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  // The surface's pitch may exceed the 4 * w bytes of a row, while Image has no padding, so one
  // copy of the whole block could skew the picture.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.At(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

namespace {

// SDL's stream over a growing buffer: the PNG is made in memory, then written with every
// failure seen (a file stream would let a full disk pass as a short file).
struct PngBytes {
  std::string bytes;
  // Where the next write lands. A seek may put it past the end, and the next write fills the gap
  // with zero bytes.
  std::size_t at = 0;
};

PngBytes& BytesOf(SDL_RWops* rw) { return *static_cast<PngBytes*>(rw->hidden.unknown.data1); }

// The stream borrows `out`, which must outlive it; closing frees only the SDL_RWops, so the bytes
// remain for the caller.
SDL_RWops* BufferStream(PngBytes& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(BytesOf(s).bytes.size()); };
  rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    PngBytes& b = BytesOf(s);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                                : static_cast<Sint64>(b.bytes.size());
    if (base + offset < 0) return -1;
    b.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b.at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    PngBytes& b = BytesOf(s);
    const std::size_t n = size * count;
    // Grows but never shrinks, so an encoder can seek back and patch earlier bytes. With 10 bytes
    // held, writing 4 at position 8 gives 12: two replaced, two added.
    if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
    if (n) std::memcpy(b.bytes.data() + b.at, data, n);
    b.at += n;
    return count;
  };
  rw->close = [](SDL_RWops* s) -> int {
    SDL_FreeRW(s);
    return 0;
  };
  return rw;
}

// write may take only part of the data, so the loop continues from `done`. A result of 0 counts as
// failure, or the loop could spin forever.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `bytes` as the whole of `path`: into a temporary file beside it, synced, then renamed
// over it, so a failure leaves no short file and any earlier picture intact. What is not a
// plain file (a device, a pipe) is written in place, every write checked.
core::Result<void> WriteWhole(const std::string& path, const std::string& bytes) {
  auto failed = [&](const std::string& what) {
    return core::Fail(path + ": cannot write PNG (" + what + ": " + std::strerror(errno) + ")");
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed("open");
    const bool ok = WriteAll(fd, bytes);
    // close can overwrite errno, so the value left by the write is kept for the message.
    const int err = errno;
    if (::close(fd) != 0 && ok) return failed("close");
    errno = err;
    if (!ok) return failed("write");
    return {};
  }
  // Being in the same folder keeps the rename within one file system, and the process id keeps two
  // processes from sharing a temporary file.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("create " + temp);
  // Names the first step that failed; null means all went well so far. The file is closed in
  // either case, and the rename happens only while this is null.
  const char* step = nullptr;
  if (!WriteAll(fd, bytes))
    step = "write";
  else if (::fsync(fd) != 0)
    step = "sync";
  const int err = errno;
  if (::close(fd) != 0 && !step) step = "close";
  if (!step && ::rename(temp.c_str(), path.c_str()) != 0) step = "rename";
  if (!step) return {};
  if (errno == 0) errno = err;
  // The message is built before unlink, which could change errno.
  auto result = failed(step);
  ::unlink(temp.c_str());
  return result;
}

}  // namespace

core::Result<void> SavePng(const Image& image, const std::string& path) {
  // The fields are public, so the buffer may be shorter than the size claims: 10 by 10 needs 400
  // bytes, and with fewer the encoder would read past the end.
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    return core::Fail(path + ": nothing to save (empty image)");
  }
  if (!RuntimeLibraries::SdlImage().Available())
    return core::Fail(path + ": " + RuntimeLibraries::SdlImage().Problem());
  // The surface uses the image's own pixels without copying them, so `image` must stay alive until
  // the surface is freed.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return core::Fail(path + ": " + SDL_GetError());
  PngBytes png;
  SDL_RWops* stream = BufferStream(png);
  // The final 1 makes SDL_image close the stream, so it is not closed again here.
  const int rc = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0 || png.bytes.empty())
    return core::Fail(path + ": cannot make the PNG (" + IMG_GetError() + ")");
  return WriteWhole(path, png.bytes);
}

double ImageDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  if (a.rgba.empty()) return 0.0;
  // The bytes promote to int before subtracting, so differences may be negative until abs. One
  // pixel differing by 51 in a single channel gives 51 / (255 * 4) = 0.05.
  uint64_t sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    sum += static_cast<uint64_t>(std::abs(a.rgba[i] - b.rgba[i]));
  return static_cast<double>(sum) / (255.0 * static_cast<double>(a.rgba.size()));
}

}  // namespace platform
