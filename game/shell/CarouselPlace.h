#pragma once
// Where the vehicle carousel of the selection stands: its 1-based position in the catalogue
// (the catalogue index + 1), 1 when the program starts. It outlives the selection scene, so
// the carousel opens where the child left it, and the home screen sends it back to the
// first vehicle each time it opens the selection. The garage's carousel reads and moves
// it as ItemsSlider::ActiveItemNo; the home needs no more of the garage than this.

namespace carouselplace {

extern int position;

// The next selection opens on the first vehicle.
inline void OpenOnFirst() { position = 1; }

}  // namespace carouselplace
