// The chart: the display pass and the pieces it draws, in pixel coordinates of the drawing area.
#pragma once

// The GLUT display callback: redraws the whole window from the program state and flushes.
void display();

// Derived positions, recomputed from the chart geometry in every pass.
int chart_right();  // xR: pixel x of 90 degrees
int chart_top();    // yT: pixel y of reflectance 1

// Pixel rounding of a chart position: add 0.5 and truncate toward zero.
int pixel(double v);

enum Curve { curve_average, curve_s, curve_p };

// The ticks: at 10 to 80 degrees (i = 1 .. angle_ticks) and at reflectance 0.1 to 0.9
// (k = 1 .. reflectance_ticks), where the chart draws them and the marks label them.
inline constexpr int angle_ticks = 8;
inline constexpr int reflectance_ticks = 9;
int angle_tick_x(int i);
int reflectance_tick_y(int k);
// The angle axis's ticks, bottom then top edge, as draw_ticks() begins with them.
void draw_angle_ticks();
// A value axis's ticks k = 1 .. count at y(k), each length(k) into the plot, left then right
// edge: the reflectance's in draw_ticks(), the lesson's views' own.
void draw_value_ticks(int count, int (*y)(int), int (*length)(int));
void draw_ticks();
void draw_frame();
void draw_curve(Curve curve);

// The program's title in the header's first line, Japanese and English; the page's title too.
inline constexpr const char* title_ja = "光の反射率 (Fresnelの式)";
inline constexpr const char* title_en = "Reflectance of light (Fresnel's equations)";

// The captions in the pass's drawing order.
enum CaptionId {
    caption_title, caption_keys, caption_index,                        // header, light grey
    caption_top, caption_bottom, caption_r1, caption_r2, caption_r3,   // axis labels, grey
    caption_zero, caption_ninety, caption_angle,
    caption_average, caption_s, caption_p,                             // legend, curve colours
    caption_count
};

// One caption for the program state: the lower-left pixel of its first glyph cell, and its
// text in a writable buffer of its own, since the text drawing may cut a text in place.
struct Caption {
    int x;
    int y;
    char text[64];
};
Caption caption(CaptionId id);

// The captions' language: Japanese, as the window always shows them, unless a reader asks for
// English (the browser edition's English page).
extern bool english_captions;

// The light's direction in words, 1 from air into the medium, 2 back, as the header says it and
// the marks repeat it; the Japanese are the page's too.
inline constexpr const char* direction_words_ja[2] = {"空中→物質中", "物質中→空中"};
const char* direction_words(int direction, bool english);

void draw_header();
void draw_axis_labels();
void draw_legend(Curve curve);
