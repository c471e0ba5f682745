#pragma once
// Everything an owner of preference entries needs: the store and its process-wide facade
// (Preferences), the typed entries (IPrefs<T>, PrefsBase<T> and the wrappers) and the dictionary
// text helper. The app's own table of entries is declared in its own file on top of this one.

#include "core/PreferencesHelper.h"
#include "core/PrefsBase.h"
#include "core/QuorPreferencesStore.h"
#include "core/SerializableDictionary.h"
