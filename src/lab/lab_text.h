// The words of the lab tools (the measurements reader and the fit) in both languages of the
// program: the command line says them in English, the browser edition in the page's language.
// A tool returns a Note, what it has to say before it is put in words, so that one table of
// texts serves every frontend and a message is never translated by matching its English.
#pragma once

#include <string>

namespace lab {

enum class Lang { en, ja };

// Every text of the table, in the table's order. A text's blanks {1}, {2} and {3} take the
// note's fills; a note with a line is said after the text line_prefix ("line 7: ").
enum class Text {
    none,  // nothing to say: success
    line_prefix,
    // The measurements reader.
    file_too_large,
    no_header,
    no_rows,
    not_text,
    control_byte,
    user_defined_char,
    too_many_columns,
    too_many_rows,
    no_angle_column,
    no_value_column,
    spaced_stray_name,
    same_column_twice,
    bad_quotes,
    field_count,
    not_a_number,
    no_angle,
    angle_out_of_range,
    value_out_of_range,
    value_above_one,
    or_free_scale,  // said after value_above_one where the command line fits
    no_incident,
    incident_not_positive,
    uncertainty_not_positive,
    signed_angle_out_of_range,
    several_runs,
    unknown_run,
    unknown_column_name,
    columns_need_angle,
    number_count,
    taken_angle,
    taken_angle_radians,
    taken_arm,
    taken_arm_radians,
    taken_s,
    taken_p,
    taken_unpolarised,
    taken_uncertainty,
    // The fit.
    too_few_values,
    no_dependence_on_n,
    too_few_depending,
    at_limit,
    at_limit_other_direction,
    at_limit_fractions,
    fit_line,
    fit_values,
    fit_values_past,
    fit_values_grazing,
    fit_second_range,
    fit_scale,
    fit_poor,
    fit_fractions,
    fit_other_direction,
    fit_slip,
    mixed_uncertainties,
    no_reflectance_values,
    cannot_separate_n_k,
    fit_line_n1,
    fit_offset,
    fit_theta0,
    fit_k,
    fit_correlation,
    fit_chi_square,
    fit_censored,
    fit_not_fixed,
    // The fit's angles, and the command line's angles of any two media.
    brewster_line,
    critical_line,
    principal_line,
    // The spectrum reader.
    spectrum_row_cells,
    spectrum_row_numbers,
    wavelength_not_positive,
    wavelengths_not_rising,
    spectrum_too_many_rows,
    spectrum_header_line,
    spectrum_empty,
    spectrum_no_header,
    spectrum_second_column,
    spectrum_too_few_rows,
    bad_reference_medium,
    dark_row_differs,
    reference_row_differs,
    dark_rows_differ,
    reference_rows_differ,
    reference_not_covering,
    reference_not_brighter,
    spectrum_raw_counts,
    // The thickness fit and its report.
    layer_not_in_stack_one,
    layer_not_in_stack,
    no_spectrum_to_fit,
    too_few_wavelengths,
    beyond_media_data,
    thickness_line,
    thickness_index_line,
    thickness_scale,
    thickness_values,
    thickness_poor,
    thickness_rival,
    thickness_at_limit,
    thickness_not_fixed,
    thickness_index_open,
    count  // not a text: the number of entries
};

struct Note {
    Text text = Text::none;
    long line = 0;  // the file's line the note is about; 0 for none
    std::string fill[3];
};

// The note of a file larger than the reader takes (max_measurement_bytes), the limit filled in:
// "the file is larger than 1 MiB".
Note too_large_note();

// The note in words, one line without a newline; "" for Text::none.
std::string words(const Note& note, Lang lang);

// The plain text of the table, blanks unfilled: a clause the command line adds to a note's words,
// and the tests' look at every text.
const char* text_of(Text text, Lang lang);

}  // namespace lab
