#pragma once
// "SplashScreen": the emblem and title over the backdrop, the splash screen that starts the
// run, and the run's persistent objects.
void BuildSplashScene();
