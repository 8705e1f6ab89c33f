// The window's model: the program state's angle, n and direction in, the coefficients out.
#include "model/fresnel.h"

#include "model/physics.h"
#include "model/state.h"

void fresnel()
{
    const model::Amplitudes a = model::fresnel_at(en, mn, th);
    rs = a.rs;
    rp = a.rp;
}
