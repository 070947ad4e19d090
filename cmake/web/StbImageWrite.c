// The PNG writer behind screenshots (Debian's libstb provides it on the desktop).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
