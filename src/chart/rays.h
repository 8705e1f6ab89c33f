// The ray picture: the light itself at one angle of incidence, beside the chart. A laser ray
// meets the plane boundary of two media and parts into a reflected and a refracted ray, each as
// bright as its share of the power, with the numbers of model::ray_values() (model/rays.h): the
// exact model of two media, which has no 0.9999 rule of total reflection. A display pass of its
// own beside display() and display_lesson(), through the same plotter, text drawing and palette.
#pragma once

#include <vector>

#include "model/media.h"
#include "model/rays.h"
#include "model/stack.h"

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

// The ray picture of a stack of thin films (model/stack.h) at rays_angle, in the light of
// rays_polarisation, at rays_nm nanometres: the light's medium above the row stack_top_y, the
// layers as bands below it from the light's side, the substrate below them and, with a back
// face, the medium beyond it past a slab of back_slab_height rows. The light meets the stack at
// column stack_origin_x. The incident and reflected rays run stack_ray_length pixels; inside each
// layer the ray crosses its band at the layer's angle (model::stack_rays) at half the incident
// light's level, as the light goes both ways there many times; a layer or substrate past its
// critical angle stops the ray and shows a band of evanescent_half_width columns each side of
// where it stopped, fading as the evanescent wave does through the layer's real thickness (in a
// substrate over evanescent_rows rows, one wavelength each 400 pixels as the two media's band);
// the reflected ray is as bright as the stack's R, the ray that leaves into the substrate (or,
// with a back face, beyond it) as its T, in the same steps as the two media's rays. Each band is
// labelled with its medium and thickness at its left and the light's angle at its right; A, the
// power absorbed in the layers, is in the header; the colour of the white light the stack
// reflects, where every medium's data cover 380 to 780 nm, is a swatch at the top right.
extern const model::Stack* rays_stack;  // set before the pass
extern double rays_nm;
inline constexpr int stack_origin_x = 330;
inline constexpr int stack_top_y = 230;
inline constexpr int stack_ray_length = 150;
inline constexpr int back_slab_height = 80;
inline constexpr int evanescent_half_width = 60;
inline constexpr int evanescent_rows = 60;

// The bands' heights, not to scale: up to layers_labelled_most layers each in proportion to its
// thickness, the layers together layers_rows rows, each kept from layer_rows_lowest to
// layer_rows_highest so that its label fits; more layers are equal thin bands, layers_rows rows
// together and at least one each, labelled as one group (its repeated period, or its count).
inline constexpr int layers_labelled_most = 6;
inline constexpr int layers_rows = 160;
inline constexpr int layer_rows_lowest = 18;
inline constexpr int layer_rows_highest = 60;
std::vector<int> layer_band_rows(const std::vector<model::Film>& layers);

// Redraws the whole drawing area with the stack's ray picture and flushes.
void display_stack_rays();
