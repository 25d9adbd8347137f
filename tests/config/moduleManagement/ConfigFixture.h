#pragma once
// A fresh data directory and a registered configuration module on a scene object, with the
// sheet serializer the configuration manager uses; the built-in assets are the game's own.
#include "config/moduleManagement/ConfigManager.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "engine/scene/GameObject.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "platform/DataDirectory.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class ConfigFixture : public ::testing::Test {
protected:
    using ConfigManager = Kestro::Skyrondel::ModuleManagement::ConfigManager;
    using ConfigModule = Kestro::Modules::ConfigModule::ConfigModule;
    using Args = Kestro::Modules::ConfigModule::ConfigServerHandlerArgs;

    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption(temporary.Path().string());
        module = Engine::GameObject::Create("Modules")->AddComponent<ConfigModule>();
        Kestro::Modules::Core::ModuleManager::RegisterModule<ConfigModule>(module);
        module->SetSerializer(std::make_shared<Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer>());
    }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    // Writes a stored sheet file as a download would.
    void WriteSheet(const std::string& name, const std::string& text) const {
        std::ofstream(std::filesystem::path(module->LocalFilePath) / name) << text;
    }
    void Handle(bool success, Kestro::Modules::ConfigModule::ServerFailReasons reason = {}) {
        Args args;
        args.Success = success;
        args.Reasons = reason;
        ConfigManager::ConfigDownloadHandler(*module, args);
    }

    TestSupport::TemporaryDirectory temporary;
    TestSupport::LogCapture log;
    ConfigModule* module = nullptr;
};
