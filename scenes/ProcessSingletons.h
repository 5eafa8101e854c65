#pragma once
// The objects that live for the whole run: the sound controller, the advert facade, the
// notification manager and the coin store; the overlay through which the desktop host
// shows its adverts; the notice that tells the player when saving fails; the frame-rate
// counter; and, when a server is set, the advert-configuration fetch (once per launch).
// Every scene a run can start in places them; when they already exist, the new copies
// remove themselves, so the first ones stay.
void PlaceProcessSingletons();
