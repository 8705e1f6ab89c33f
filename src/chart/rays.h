// The ray picture: the light itself at one angle of incidence, beside the chart. A laser ray
// meets the plane boundary of two media and parts into a reflected and a refracted ray, each as
// bright as its share of the power, with the numbers of model::ray_values() (model/rays.h): the
// exact model of two media, which has no 0.9999 rule of total reflection. A display pass of its
// own beside display() and display_lesson(), through the same plotter, text drawing and palette.
#pragma once

#include "model/media.h"
#include "model/rays.h"

// Which light the picture shows (model/rays.h): unpolarised, s or p alone, or s and p side by
// side as two thin rays.
using RayPolarisation = model::RayPolarisation;

// What display_rays() draws: the media, the angle of incidence in degrees (0 to 90, any
// decimals), the light, and whether each ray carries its polarisation marks (dots for s, short
// strokes across the ray for p; unpolarised light both in turn). The captions' language is
// english_captions (chart/chart.h).
extern model::Media rays_media;
extern double rays_angle;
extern RayPolarisation rays_polarisation;
extern bool rays_polarisation_marks;

// The picture's layout in the pixel coordinates of the drawing area (x right, y down), for the
// page that lays out beside it and for the tests that read its pixels:
// - the boundary is the row ray_origin_y across the picture, medium 1 (the light's side) above
//   it, medium 2 below, each named on its side at the left edge, the denser one (or a metal)
//   shaded dark grey; the normal is the dashed column ray_origin_x, and the point of incidence
//   is where they cross;
// - a grey chevron halfway along each ray that is drawn shows which way its light goes;
// - each ray runs ray_length pixels from the point of incidence, ray_width pixels across (in
//   the both view, s and p each ray_thin_width wide, one pixel apart, s left or above of p);
//   at an angle so small that the reflected ray would lie on the incident one it is drawn beside
//   it instead, shifted right by its width and two pixels;
// - the light is in the curves' hues (chart/palette.h: ray_colours) and every text is grey or
//   white, so that the only coloured pixels are light; a ray's colour is its full colour at
//   level / ray_brightness_steps of its light on an sRGB display (each channel decoded, scaled
//   and encoded again), the level its share of the power rounded to the nearest step, at least
//   one step for any share above zero. The p light reflected within
//   brewster_window degrees of Brewster's angle is gone: not drawn at all;
// - the evanescent wave past the critical angle is a band below the boundary, columns
//   ray_origin_x - band_half_width to ray_origin_x + band_half_width, its rows' levels those
//   of half the incident light times exp(-2 z / delta), z the depth in wavelengths at
//   pixels_per_wavelength; a metal's refracted ray fades by the same law along its depth.
inline constexpr int ray_origin_x = 400;
inline constexpr int ray_origin_y = 330;
inline constexpr int ray_length = 230;
inline constexpr int ray_width = 5;
inline constexpr int ray_thin_width = 3;
inline constexpr int ray_brightness_steps = 20;
inline constexpr double brewster_window = 0.05;
inline constexpr int band_half_width = 130;
inline constexpr double pixels_per_wavelength = 400;

// Redraws the whole drawing area with the ray picture and flushes. Over the rays: the arcs of
// θi, θr and θt and their values, R and T in percent beside the rays, the right angle between
// the reflected and the refracted ray within brewster_window of Brewster's angle, the caption
// of total internal reflection and the evanescent wave's depth, or a metal's. Nothing is
// allocated.
void display_rays();
