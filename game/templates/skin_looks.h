#pragma once
// The skins' model templates, described in content/skins/skin_looks.json, and the check of the
// skin content (the tables against the templates and the thumbnails) for --check-content.
#include <filesystem>
#include <string>
#include <vector>

#include "game/templates/template_list.h"

std::filesystem::path SkinLooksFile();
// Registers every look of `file`; a bad look is left out and named in the result.
std::vector<std::string> RegisterSkinLooks(StageTemplateCatalog& catalog, const TemplateKit& kit, const std::filesystem::path& file);
// Every fault of the skin content, one line each naming the file and the entry.
std::vector<std::string> CheckSkinContent(const StageTemplateCatalog& catalog);
