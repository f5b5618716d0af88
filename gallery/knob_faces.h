// Knob pictures made at run time for the gallery: shaded round caps (black
// outside the disc, as the masked blit wants them), a bevelled square cap,
// and a panel background with scale dots that knobs can also be cut from.
#pragma once

#include <windows.h>

#include <cstdint>

// A 32-bit top-down bitmap and its pixels (0x00RRGGBB).
struct FacePicture {
    HBITMAP bitmap;
    uint32_t* pixels;
    int width;
    int height;
};

enum FaceLook {
    kFaceNormal,
    kFacePressed,   // a little brighter
    kFaceDisabled,  // grey and dark
};

FacePicture NewFacePicture(int width, int height);
// A round cap of that diameter in the colour, black outside the disc.
FacePicture RoundKnobFace(int diameter, COLORREF color, FaceLook look);
// A rounded square cap on the panel colour.
FacePicture SquareKnobFace(int size, COLORREF color, COLORREF panel, FaceLook look);
// Fills the picture with the panel colour and a thin frame.
void PaintPanel(FacePicture* picture, COLORREF panel, COLORREF frame);
// Dots around a knob centre from the start angle clockwise to the end angle.
void PaintScaleDots(FacePicture* picture, int centreX, int centreY, int radius, int startDegrees,
                    int endDegrees, int count, COLORREF color);
// A round cap blended smoothly into the picture at the centre.
void PaintRoundCap(FacePicture* picture, int centreX, int centreY, int diameter, COLORREF color);
