#pragma once
// Shared by the profile, flow and stage tests: a fresh data directory per test, the save file's
// bytes, and a bootstrap object built in code.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "profile/Game.h"
#include "profile/SaveManager.h"
#include "support/TempDir.h"

#include <string>

namespace profile_test {

/// The save file of a first start, byte for byte.
inline const std::string kDefaultSave =
    R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":0,"Rank":0,"Gender":0,"Avatar":0})";

/// Points the data directory at a fresh temporary directory for the life of the object.
class DataDir {
public:
    DataDir() { engine::DataDirectory::Set(temp_.Path().string()); }
    ~DataDir() { engine::DataDirectory::Set(""); }
    [[nodiscard]] std::string SavePath() const { return temp_.File("playerSave.bytes"); }
    [[nodiscard]] std::string Path() const { return temp_.Path().string(); }
    void WriteSave(const std::string& bytes) const { engine::FileIO::WriteAtomic(SavePath(), bytes); }
    [[nodiscard]] std::string ReadSave() const { return engine::FileIO::ReadAll(SavePath()).value_or("<missing>"); }

private:
    engine::testing::TempDir temp_;
};

/// A bootstrap object (SaveManager + Game) in the running engine; it starts on the next frame.
inline Game* MakeGame(const char* name = "Game") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* save = go->AddComponent<SaveManager>();
    auto* game = go->AddComponent<Game>();
    game->saveMgr = save;
    return game;
}

/// The player of the running bootstrap (fails the test when there is none).
inline Models::Player& ThePlayer() {
    Models::Player* p = Game::World() ? Game::World()->Player() : nullptr;
    if (!p) throw std::runtime_error("no player: the bootstrap has not started");
    return *p;
}

}  // namespace profile_test
