#include "game/screens/house_advert_link.h"

// To be forwarded to InHouseAdvertCycler::UpDateAdDisplay() once the house adverts exist.
void AdvanceHouseAdverts() {}
