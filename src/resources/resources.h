// The resources module: the picture tables and the menu-item picture swap, in one include
// for the screens. Depends on the engine's menu items (menu_images.h only).
#pragma once

#include "resources/image_tables.h"
#include "resources/menu_images.h"
