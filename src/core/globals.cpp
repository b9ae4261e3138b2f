/*
 * Defines two TSettings objects with static storage and external linkage.
 */
#include "core/settings.h"

TSettings Settings;
TSettings SettingsAtOpen;
