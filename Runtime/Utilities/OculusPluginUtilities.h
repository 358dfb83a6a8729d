#pragma once

// Start-up calls this after the early managers are loaded; the player has no such plug-in.
void PreloadOculusPluginIfNecessary();
