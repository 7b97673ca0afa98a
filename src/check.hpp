#pragma once

// `vardle --check SHEET`: finds and reads the sheet as a conversion does and
// prints on the standard output what its setup file would hold, item by
// item, marking each value the file would hold other than as written. Writes
// no file. Returns 0, or 2 when a value is marked; fails as the conversion
// would, with its message.
int check_sheet(const char* typed);
