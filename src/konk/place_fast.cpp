// Placement with the results of PlaceAll, without rescanning MB on every pass (place_engine.h).
#include "konk/konk.h"
#include "konk/place_engine.h"

void PlaceAllFast(TPlaceStats* stats) {
    TPlaceStats local;
    TPlaceStats& s = stats ? *stats : local;
    if (place::InApplicantOrder())
        place::TPlacement<true>().Run(s);
    else
        place::TPlacement<false>().Run(s);
}
