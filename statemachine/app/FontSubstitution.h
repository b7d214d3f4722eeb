#ifndef ORV_APP_FONTSUBSTITUTION_H
#define ORV_APP_FONTSUBSTITUTION_H

// The forms and items name the fonts of their original platform ("Droid
// Sans", "MS Shell Dlg 2"); both are drawn with DejaVu Sans, the font the
// install script brings, so that layouts stay the same on every machine.
void substituteNamedFonts();

#endif
