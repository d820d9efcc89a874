#pragma once

// followed_glides.cl, built into the program: the device compiles it when
// the search opens it, for whatever device that is.
extern const char kFollowedGlidesSource[];
