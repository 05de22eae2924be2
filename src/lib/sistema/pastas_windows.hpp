#pragma once
// Uma pasta conhecida do Windows (RoamingAppData, Documents, Program Files...), ou nada.
#include <windows.h>
#include <knownfolders.h>

#include <filesystem>
#include <optional>

std::optional<std::filesystem::path> pasta_conhecida(REFKNOWNFOLDERID id);
