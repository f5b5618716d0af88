// Text rules of the plug-in registry scan: class identifiers written as text,
// server path comparison and the display name of a VS3 effect.
#pragma once

#include <cstddef>

constexpr size_t kClsidSize = 16;

// Reads the first 32 hexadecimal digits of the text (anything else is
// skipped; missing digits stay 0) into the byte layout of a Windows GUID.
void ParseClsidText(const char* text, unsigned char clsid[kClsidSize]);

// 1 when both paths are non-empty and equal with the letters a to z taken as
// upper case; other bytes must match exactly.
int SameServerPath(const char* a, const char* b);

// Turns a VS3 class description such as "CVS3Brisa Factory Class" into the
// effect's name ("Brisa") in place. 0 when the description lacks "VS3",
// "Factory" or "Class", or nothing is left: the effect is then not listed.
int DeriveVs3EffectName(char* text);
