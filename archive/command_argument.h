// The argument after the quoted program path of a command line: the folder
// an uninstaller is told to look in.
#pragma once

// Rewrites the text in place to what follows the second double quote, less
// the one character (normally a space) right after it. Leaves the text as it
// is when it has no second double quote or fewer than two characters after it.
// An argument in double quotes loses them.
void ExtractCommandArgument(char* text);
