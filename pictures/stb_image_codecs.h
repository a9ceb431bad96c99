#pragma once
// The declarations of the stb PNG encoder, compiled once in
// stb_image_codecs.cpp with only what the inspect tool needs.
#include <stb_image_write.h>
