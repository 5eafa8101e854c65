#pragma once
// "MainMenu": the kit main menu on the menu canvas (title, coins, play buttons, settings,
// exit and reset panels, vibration, privacy, free coins), and the run's persistent objects.
void BuildMainMenuScene();
