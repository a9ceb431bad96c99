/* Numbers of the program's resources, shared by the resource script and the code. */
#pragma once
#define GW_ICON_ID 1
