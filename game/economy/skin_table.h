#pragma once
// The skins of one group in display order, as content/skins/skin_tables.json lists them. A skin's
// models are template names:
//   Plug:       0 the model shown in icons, 1 the plug's pin, 2 the socket's hole
//   Background: 0 the background (an object with a BackgroundReplicaSkin)
//   Phone:      0 the phone body (an object with a PhoneSkin)
// Skin 0 of each group is the one every player has.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/skin_group.h"

struct SkinInfo {
    int id = 0;
    std::vector<std::string> skins;
    // Shown in the skin windows; the thumbnail tool writes it (a path under the content root).
    std::string name;
    std::string thumbnail;
};

struct SkinTable {
    SkinGroup skinGroup = SkinGroup::Plug;
    std::vector<SkinInfo> skinList;

    // The first skin with that id, or none.
    const SkinInfo* GetInfo(int id) const;
    // Model `colorId` of the skin (the last model past the end); none for an unknown id or a skin
    // without models.
    const std::string* GetSkin(int id, int colorId) const;
    int SkinCount() const { return static_cast<int>(skinList.size()); }
};

struct SkinTablesLoad {
    std::vector<SkinTable> tables;
    // Every fault found, one line each naming the file and the entry; empty when the file is good.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// The content's skin tables file.
std::filesystem::path SkinTablesFile();
// Reads and checks the tables: one per group, each with a skin 0, ids unique within the group, as
// many models as the group needs. A bad entry is left out (and named in `errors`).
SkinTablesLoad LoadSkinTables(const std::filesystem::path& file = SkinTablesFile());
// The number of models a skin of the group needs.
std::size_t RequiredModelCount(SkinGroup group);
