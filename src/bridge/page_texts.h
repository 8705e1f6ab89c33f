// The page's words, in both of its languages: every label, message and description the page's
// script shows, one table beside the lab's (lab/lab_text.h), which words the reader's problems
// and the fit. The page looks each text up by its key; "{name}" is where it fills in a value.
#pragma once

#include <string>

namespace bridge {

struct PageText {
    const char* key;
    const char* ja;
    const char* en;
};

// The page's refusal of a data logger's file of several runs, which the page's core says itself
// (bridge::data_problem) without linking the table, where it stands as any other text.
inline constexpr PageText runs_refusal = {
    "dataRunsChoose", "ファイルには複数の測定 (ラン) があります。下の一覧で、どれがどの光かを選んでください。",
    "The file holds several runs: choose below which light each is."};

// The page's refusals of a spectrum, which the page's core says in both languages: raw counts
// without the files that make them reflectance, a reference medium it cannot read, a fit without
// the films' stack.
inline constexpr PageText counts_refusal = {
    "spectrumCounts",
    "このスペクトルは検出器の生の読み (カウント) です。暗スペクトルと参照スペクトルのファイル、参照の媒質を指定するか、"
    "「スケールも求める」でフィットしてください。",
    "The spectrum holds the detector's raw counts: give the dark and the reference spectrum's files and the "
    "reference's medium, or fit with a free scale."};
inline constexpr PageText reference_medium_refusal = {
    "spectrumBadMedium", "参照の媒質は屈折率か、薄膜の媒質の名前で入力してください。",
    "Enter the reference's medium as an index or a name of the films' media."};
inline constexpr PageText spectrum_films_refusal = {
    "spectrumNoFilms", "フィットする膜がありません。薄膜の欄で膜の構成を表示してください。",
    "There is no stack to fit: show the films' stack in the thin films panel."};

// The table, in its order: begin and end for a range-for.
const PageText* page_texts_begin();
const PageText* page_texts_end();

// The table as the page reads it: {"ja":{"title":"...",...},"en":{...}},
// the same keys in both languages, and the limits of the program that texts state filled in from
// the model's and the reader's own: {mediaLowest} and {mediaHighest} (a clear medium's n),
// {absorbingLowest} and {absorbingHighest} (an absorbing one's), {kHighest}, {step} (the keys'
// step of n), {nDecimals} and {mediaDecimals} (the places n and the media's indices may have, in
// each language's words), {wavelength} (the named media's), {fileTooLarge} (the reader's own
// refusal of a file too large, as a sentence), {way1} and {way2} (the directions, in Japanese the
// chart's words), {normalName} and {brewsterName} (the panel's names of its figures, as the
// table's own texts normal and brewster have them), and a stack's: {spectrumLowest} and
// {spectrumHighest} (its wavelengths in nm), {thicknessHighest} (a layer's in nm), {layersMost},
// {layerNLowest} and {layerNHighest} (a layer's typed n) and {filmMedia} (the names of its media).
std::string page_texts_json();

}  // namespace bridge
