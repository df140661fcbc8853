#pragma once

#include <string>

// The game's page in the app store, attached to every share.
inline const std::string storeLink = "https://apps.apple.com/app/skimora";
