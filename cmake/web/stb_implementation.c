/* The browser build's copy of the stb code the engine uses (a desktop links Debian's libstb). */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
