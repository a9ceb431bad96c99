// The stb image writer's code, to memory only: no file access of its own.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "pictures/stb_image_codecs.h"
