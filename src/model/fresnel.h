// Fresnel amplitude reflection coefficients at a plane boundary between air and a medium, as the
// window's display pass asks for them.
#pragma once

// Reads th (degrees, 0 < th <= 90), en and mn from the program state; writes rs and rp.
// Mode 1: light from air into the medium; any other mode: from the medium into air, where a
// refraction sine above 0.9999 counts as total reflection (rs = rp = 1). The physics is
// model::fresnel_at() (model/physics.h).
void fresnel();
