// Storage of the program state; zero until main gives it its start values.
#include "model/state.h"

#include "model/n_rule.h"

double xscale;
double yscale;
int ixc;
int iyc;
double en;
int mn;
double th;
double rs;
double rp;

void set_start_state()
{
    ixc = 135;
    iyc = 570;
    xscale = 6.0;
    yscale = 500.0;
    en = model::n_start;
    mn = 1;
}
