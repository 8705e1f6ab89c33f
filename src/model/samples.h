// Where the curves sample the model, for the chart and for the export's numbers alike: each
// curve has 451 vertices, the ends at 0 and 90 degrees from closed forms and the 449 between
// from the model, every 0.2 degrees.
#pragma once

// Model samples between the two ends; vertex m (1 .. curve_samples) lies at m * 0.2 degrees.
const int curve_samples = 449;

// The step between vertices in tenths of a degree: vertex m stands for the angle 2 m tenths
// exactly, whose double m * 0.2 the model gets (0.6000000000000001 for m = 3).
const int sample_step_tenths = 2;

// The amplitude coefficient at normal incidence, (n - 1) / (n + 1) for the program state's en:
// the same for both polarisations and both directions. The model itself divides zero by zero
// there. At 90 degrees the reflectance is 1 in every case.
double normal_coefficient();

// The angle of vertex m in degrees, m * 0.2, formed anew and not summed, so that no rounding
// accumulates.
double sample_angle(int m);

// Every vertex of a curve, m = 0 .. last_vertex: the first at 0 degrees, the model's samples,
// the last at 90; their angles in degrees (0 and 90 exactly at the ends) and in tenths.
inline constexpr int last_vertex = curve_samples + 1;
double vertex_angle(int m);
int vertex_tenths(int m);

// Evaluates the model for vertex m: th = sample_angle(m), then fresnel() leaves rs and rp.
void sample_model(int m);
