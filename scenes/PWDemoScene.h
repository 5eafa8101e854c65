#pragma once
// The monetization package's demonstration scene ("PWDemo"): a button for each facade
// operation, the package's initialisation with the stored consent, rewarded videos of the
// two networks, the consent panel, the three cross-promotion adverts, and the log lines
// on screen as they are written.
inline constexpr const char* kPWDemoScene = "PWDemo";
void BuildPWDemoScene();
