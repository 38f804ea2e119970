#pragma once
// Windows that carry a house-advert slot move the adverts on each time they show. The screens
// call through here so that they build before, and without, the advert cycler.

void AdvanceHouseAdverts();
