// The command line of reflectance-export: what to write and for which n and direction.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/film_views.h"
#include "model/media.h"
#include "model/n_rule.h"
#include "model/rays.h"
#include "model/views.h"

namespace exporter {

enum class Form { help, version, png, csv, angles, fit, sheet };

struct Request {
    Form form = Form::help;
    std::string file;  // png: where the image goes; fit: the file of measurements
    double n = model::n_start;
    int direction = 1;
    std::vector<double> at;  // csv only: the angles of --at, in the order given; empty: the curves
    std::string data;        // png only: the file of measurements to draw over the chart, or ""
    bool marks = false;      // png only: the teaching marks over the chart
    bool fit = false;        // png only: the fit of --data's measurements drawn over them
    bool english = false;    // png and template: captions and marks, or the sheet, in English
    bool free_scale = false; // fit only: readings in any unit, fitted with a common scale
    model::View view = model::View::reflectance;  // png and csv: the quantity charted
    // png, csv and angles: the two media. Without --n1, --n2 or --k2 they are air and the medium
    // of --n in the order of --direction, and the request is the chart's (`chart` true).
    model::Media media = model::air_and(model::n_start, 1);
    bool chart = true;
    // fit only: the bench's flags; its names and levels below.
    bool arm = false, free_offset = false, free_angle = false, relative = false, n2_complex = false;
    // --angle, the angle of incidence in degrees, 0 to 90: of the ray picture, of the views
    // against the wavelength or a thickness, and of angles (the picture's numbers at it for two
    // media, a stack's powers and colours with films).
    std::optional<double> angle;
    // png --view rays: the ray picture at --angle, in the light of --polarisation, with --marks
    // its polarisation marks.
    bool rays = false;
    model::RayPolarisation polarisation = model::RayPolarisation::unpolarised;
    bool polarisation_given = false;
    // The texts of --n1, --n2 and --k2 as given, which parse_args() reads into `media` once every
    // option is in (model::read_media).
    std::optional<std::string> n1_text, n2_text, k2_text;
    // png, csv and angles: a stack of films, with --layers, --wavelength, --back or a view
    // against the wavelength or a thickness (`films` true). The media above are then its light's
    // medium and substrate, the stack holds them as read, and `setting` says where the view is
    // taken; `note` is what a spectrum leaves out of its range, said on standard error.
    bool films = false;
    model::FilmView film_view = model::FilmView::reflectance;
    model::Stack stack;
    model::FilmSetting setting;
    std::string note;
    std::optional<std::string> layers_text, back_text, wavelength_text, at_text;
    std::string at_problem;  // why --at is no list of angles, for the views against the angle
    // fit only: the bench's runs, columns, levels and known medium, as lab::ReadOptions and
    // lab::FitOptions take them.
    std::string s_run, p_run, unpolarised_run, columns;
    std::optional<double> floor, ceiling;
    double known_n1 = 0, known_n2 = 0;  // --n1 or --n2 of fit: the medium known; 0 for none
    // fit of a film's thickness: the layer of --fit-thickness (0 for the fit of n) and of
    // --fit-index (0 for none), the spectrometer's dark and reference files and the reference's
    // medium. The stack is `stack`, read as png's.
    int fit_thickness = 0, fit_index = 0;
    std::string dark, reference;
    model::Medium reference_medium;
    bool reference_medium_given = false;
};

// Fills `request` from the arguments after the program name and returns "", or returns the
// one-line problem with them.
std::string parse_args(const std::vector<std::string>& args, Request& request);

// The help that --help prints, built once from the model's limits, views and names.
const char* usage();

// The angles of --at: a comma-separated list of plain decimals (digits, optionally a point and
// more digits; no sign, blank or exponent) from 0 to 90 degrees, any number of decimals. Fills
// `angles` in the order given and returns "", or returns the problem with the first bad item.
std::string parse_angles(const std::string& text, std::vector<double>& angles);

// The same for any option's list of plain decimals from `lowest` to `highest` (an integer).
std::string parse_decimals(const char* option, const std::string& text, double lowest, double highest,
                           std::vector<double>& values);


}  // namespace exporter
