#pragma once

// `vardle --decode SETUP`: finds the setup file as a sheet is found and
// prints on the standard output the sheet that gives it. Returns 0, or 2
// when some byte is one no sheet can write, or one that only a text the
// check marks writes (each named on the standard error stream); fails,
// printing nothing on the standard output, when the file is not a sound
// setup file.
int decode_setup_file(const char* typed);
