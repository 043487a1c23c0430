#pragma once
// The designer's description of one stage, as read from its stage file, and the ordered packs
// and patterns of stages. These records are shared and never change once loaded: what a build
// makes of a stage lives in its StageInstance (stage_instance.h), one per build.
//
// Templates are named by their registered name (game/templates); positions are local to the
// stage root, rotations Euler degrees.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/stage/placement_params.h"
#include "game/stage_model/stage_enums.h"

// A device with a plug on a cable.
struct ObjectData {
    std::string NoBatteryObject;  // device template
    ::PhoneColor Color = ::PhoneColor::Blue;
    glm::vec3 ObjectPos{0.0f};
    glm::vec3 ObjectRot{0.0f};
    std::string Plug;  // plug template
    ::Direction Direction = ::Direction::Right;
    glm::vec3 PlugPos{0.0f};
    glm::vec3 PlugRot{0.0f};  // of the plug's body (its first child); the plug's root stays unrotated
    float RopeLength = 10.0f;
    bool CanViewFromMouse = true;
    PlacementParams params;
};

// A device whose cable ends at a fixed hook-up point.
struct HookUpObjectData {
    std::string NoBatteryObject;
    ::PhoneColor Color = ::PhoneColor::Blue;
    glm::vec3 ObjectPos{0.0f};
    glm::vec3 ObjectRot{0.0f};
    std::string HookUpObject;  // hook-up point template
    glm::vec3 PlugPos{0.0f};
    glm::vec3 PlugRot{0.0f};
    float RopeLength = 10.0f;
    PlacementParams params;
};

// An object holding one or more sockets (a wall outlet, a power strip, an extension).
struct SocketData {
    std::string Socket;
    glm::vec3 Pos{0.0f};
    glm::vec3 Rot{0.0f};
    PlacementParams params;
};

struct OtherObjectData {
    std::string Obj;  // a stage object template
    glm::vec3 Pos{0.0f};
    glm::vec3 Rot{0.0f};
    PlacementParams params;
};

// A plug that starts in a socket: PlugIndex names an entry of objectData, SocketIndex a socket
// of the stage in build order (each socket of a socket object counts).
struct PlugData {
    int PlugIndex = 0;
    int SocketIndex = 0;
};

struct StageData {
    // The stage file's name without ".json"; packs name stages by it.
    std::string id;

    std::string memo;
    bool isAvailable = true;
    bool IsCoinStage = false;
    bool IsBonusStage = false;
    bool IsSkinTreasureBoxStage = false;
    bool IsRumbaFailureHitWall = false;
    bool IsRumbaFailuerEndMove = false;
    ::TutorialType TutorialType = ::TutorialType::None;
    std::vector<ObjectData> objectData;
    std::vector<SocketData> socketData;
    std::vector<HookUpObjectData> hookUpObjectData;
    std::vector<OtherObjectData> otherObjectData;
    std::vector<PlugData> plugData;
    float CameraDistanceZ = -30.0f;
    ::FloorColor FloorColor = ::FloorColor::Blue;
};

struct StageDataPack {
    std::string id;
    std::vector<std::shared_ptr<const StageData>> Stages;
    int Count() const { return static_cast<int>(Stages.size()); }
};

// One ordering of the stages; its stage list is its packs' stages in order.
struct StagePattern {
    std::string ID;
    std::vector<std::shared_ptr<const StageDataPack>> Packs;
    int StageCount() const {
        int n = 0;
        for (const auto& pack : Packs) n += pack ? pack->Count() : 0;
        return n;
    }
};

// Everything under content/stages: the stages, packs and patterns, and the generator's own data.
// A challenge: a fixed run of stages against a countdown (challenges/<name>.json). The plain data;
// the stored completion and best time belong to the challenge mode.
struct ChallengeDefinition {
    static constexpr int kStageCount = 4;  // the challenge is complete after its fourth stage

    std::string name;  // the file's name: the prefix of the challenge's stored keys
    int ID = 0;        // sent with its analytics events; unique
    std::vector<std::shared_ptr<const StageData>> Stages;  // played from the first; at least four
    int RewardCoinNum = 1000;
    int UnlockLevel = 20;  // stages cleared before it opens
    float TargetClearTime = 90.0f;
    float ExtraTime = 30.0f;
    ::FloorColor FloorColor = ::FloorColor::Blue;
    std::string Thumbnail;  // a picture under the content folder; empty: none
};

struct StageContent {
    std::vector<std::shared_ptr<const StageData>> stages;  // by id
    std::vector<std::shared_ptr<const StageDataPack>> packs;  // by id
    std::vector<StagePattern> stagePatterns;  // the generator's order; the first is the fallback
    std::shared_ptr<const StageData> adStage;  // none when the generator names none
    bool isAd = false;
    std::string StageTable;
    float stageDistance = 50.0f;
    std::vector<std::shared_ptr<const ChallengeDefinition>> challenges;  // in menu order (by ID)

    std::shared_ptr<const StageData> FindStage(std::string_view id) const;
    const StagePattern* FindPattern(std::string_view id) const;
};
