/*
 * Recognises, decodes and encodes PNG and JPEG images held in memory. DecodeImage picks the
 * decoder from the leading bytes, and both decoders check the claimed size before allocating
 * pixels. The encoders first pack the Color32 pixels into the channel layout that the library
 * expects. libpng's calls report failure by their return value, whereas libjpeg's errors jump out
 * through a handler, so its calls sit in two raw functions whose buffers and error state belong to
 * the caller.
 */
#include "engine/render/detail/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine::detail {

// The length is tested before the bytes, so empty or short input gives Unknown. Only the signature
// is checked; a damaged file can still fail in its decoder.
ImageFileKind SniffImage(const std::string& bytes) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return ImageFileKind::Png;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
      static_cast<unsigned char>(bytes[2]) == 0xFF)
    return ImageFileKind::Jpeg;
  return ImageFileKind::Unknown;
}

namespace {

// Larger images are refused before their pixels are allocated (a tiny file can claim any size).
constexpr uint64_t kMaxSide = 16384;
// Both limits apply. 16384 x 4096 is exactly 67,108,864 pixels and passes, while 16384 x 16384 is
// refused although each side is allowed. At four bytes a pixel the largest image takes 256 MiB.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Returns true for a refusal, and writes error only then; DecodeImage relies on that to tell a
// refused size from a broken JPEG.
bool TooLarge(uint64_t w, uint64_t h, std::string& error) {
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
    error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is empty or too large";
    return true;
  }
  return false;
}

// out is written only after the whole image has decoded, so a failure leaves it as it was.
bool DecodePng(const std::string& bytes, DecodedImage& out, std::string& error) {
  png_image img;
  // The simplified interface requires a zeroed structure with its version set before the first
  // call.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    error = std::string("broken PNG: ") + img.message;
    png_image_free(&img);
    return false;
  }
  // The header has been read by now but no pixels. Giving up here must free the read state that
  // libpng holds in img.
  if (TooLarge(img.width, img.height, error)) {
    png_image_free(&img);
    return false;
  }
  // Makes libpng convert palette, grey and 16-bit images to four 8-bit channels, which is why one
  // Color32 per pixel is enough.
  img.format = PNG_FORMAT_RGBA;
  std::vector<Color32> px(static_cast<size_t>(img.width) * img.height);
  static_assert(sizeof(Color32) == 4, "Color32 is four bytes");
  // The pixels go straight into the Color32 array, hence the size assertion. A row stride of 0
  // means tightly packed rows, top row first.
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
    error = std::string("broken PNG: ") + img.message;
    png_image_free(&img);
    return false;
  }
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.kind = ImageFileKind::Png;
  out.pixels = std::move(px);
  return true;
}

// mgr must stay the first member: libjpeg only knows the address of mgr, and JpegErrorExit casts
// it back to the whole structure.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return, and its default one ends the process. The
// text is saved before the jump so that the caller can report it.
void JpegErrorExit(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

// Drops warnings and trace output, so a file that merely causes warnings still decodes, without
// printing anything.
void JpegSilence(j_common_ptr, int) {}

// No C++ object with a destructor may live across the setjmp in these two functions.
bool DecodeJpegRaw(const std::string& bytes, std::vector<unsigned char>& rgb, int& w, int& h, JpegError& err,
                   std::string& tooLarge) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&err.mgr);
  // The overrides must follow jpeg_std_error, which fills in every handler with its default.
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Must come after jpeg_read_header, which chooses a default output space, and before
  // decompression starts. Greyscale files are expanded to three channels this way.
  cinfo.out_color_space = JCS_RGB;
  if (TooLarge(cinfo.image_width, cinfo.image_height, tooLarge)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  // The output dimensions are valid only once decompression has started.
  w = static_cast<int>(cinfo.output_width);
  h = static_cast<int>(cinfo.output_height);
  rgb.resize(static_cast<size_t>(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // libjpeg advances output_scanline as rows are read. For a width of 100, row 2 starts at byte
    // 2 * 100 * 3 = 600.
    unsigned char* row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool EncodeJpegRaw(int w, int h, const unsigned char* rgb, int quality, unsigned char** mem, unsigned long* size,
                   JpegError& err) {
  jpeg_compress_struct cinfo;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, mem, size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
  // jpeg_set_quality has to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* row = rgb + static_cast<size_t>(cinfo.next_scanline) * w * 3;
    // The interface takes non-const rows, but compression only reads them.
    JSAMPROW r = const_cast<JSAMPROW>(row);
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  // Flushes the last data and stores the final buffer address and length in mem and size, which
  // are not complete before this.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error) {
  switch (SniffImage(bytes)) {
    case ImageFileKind::Png:
      return DecodePng(bytes, out, error);
    case ImageFileKind::Jpeg: {
      // These live here, outside the raw function, so that a longjmp cannot skip their
      // destructors.
      std::vector<unsigned char> rgb;
      int w = 0, h = 0;
      JpegError err{};
      std::string tooLarge;
      if (!DecodeJpegRaw(bytes, rgb, w, h, err, tooLarge)) {
        error = tooLarge.empty() ? std::string("broken JPEG: ") + err.message : tooLarge;
        return false;
      }
      out.width = w;
      out.height = h;
      out.kind = ImageFileKind::Jpeg;
      // JPEG has no alpha, so each pixel becomes opaque: pixel 2 takes bytes 6, 7 and 8 of rgb and
      // alpha 255.
      out.pixels.resize(static_cast<size_t>(w) * h);
      for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = Color32(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255);
      return true;
    }
    case ImageFileKind::Unknown:
      break;
  }
  error = "not a PNG or JPEG image";
  return false;
}

bool EncodePng(int width, int height, const std::vector<Color32>& topDown, int channels, std::string& out,
               std::string& error) {
  if (width <= 0 || height <= 0 || topDown.size() != static_cast<size_t>(width) * height) {
    error = "no pixels to encode";
    return false;
  }
  std::vector<unsigned char> packed(static_cast<size_t>(width) * height * channels);
  // With one or two channels red alone serves as the grey value; no brightness is computed. With
  // two channels, pixel 5 writes its red and alpha to bytes 10 and 11.
  for (size_t i = 0; i < topDown.size(); ++i) {
    const Color32& c = topDown[i];
    unsigned char* p = packed.data() + i * channels;
    switch (channels) {
      case 1: p[0] = c.r; break;
      case 2: p[0] = c.r; p[1] = c.a; break;
      case 3: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
      default: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; break;
    }
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 2 ? PNG_FORMAT_GA : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // Lossless either way; speed matters more than the last bytes (screenshots, photos).
  img.flags |= PNG_IMAGE_FLAG_FAST;
  // One pass into a buffer of the largest size the picture can take (a size query first would
  // compress it twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  out.resize(size);
  // size goes in as the buffer's capacity and comes back as the bytes written, to which out is
  // then cut.
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, packed.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + img.message;
    return false;
  }
  out.resize(size);
  return true;
}

bool EncodeJpeg(int width, int height, const std::vector<Color32>& topDown, int quality, std::string& out,
                std::string& error) {
  if (width <= 0 || height <= 0 || topDown.size() != static_cast<size_t>(width) * height) {
    error = "no pixels to encode";
    return false;
  }
  std::vector<unsigned char> rgb(topDown.size() * 3);
  for (size_t i = 0; i < topDown.size(); ++i) {
    rgb[i * 3] = topDown[i].r;
    rgb[i * 3 + 1] = topDown[i].g;
    rgb[i * 3 + 2] = topDown[i].b;
  }
  // libjpeg allocates the output with malloc, so it is released with free once out has its own
  // copy.
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  JpegError err{};
  bool ok = EncodeJpegRaw(width, height, rgb.data(), quality, &mem, &size, err);
  if (ok) out.assign(reinterpret_cast<const char*>(mem), size);
  else error = std::string("JPEG encoding failed: ") + err.message;
  std::free(mem);
  return ok;
}

}  // namespace engine::detail
