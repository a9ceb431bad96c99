// The stb image library's code, PNG only and from memory only: no file
// access of its own, no formats nobody asked for.
#include "platform/bitmap_file.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS gw::kMaxBitmapSide
#define STB_IMAGE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/stb_image_codecs.h"
