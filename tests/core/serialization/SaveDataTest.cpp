/*
 * Checks saving and loading of SaveData classes from the text down to the file on disk, including
 * what happens to files that cannot be read. Test classes are registered with key and IV
 * attributes, and the fixture points the data directory at a temporary folder for each test. A
 * save goes from members to JSON, through Encoder and SaveFileFrame to a file; a load runs the
 * same way back. Many tests write their own frames to reach one particular failure. The last tests
 * cover the key attributes themselves and the keys in the settings.
 */
#include "core/serialization/SaveDataTest.h"

#include "core/crypto/HexText.h"
#include "core/serialization/Encoder.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/JsonMemberAttributes.h"
#include "core/serialization/KeyAttribute.h"
#include "core/serialization/SaveFileFrame.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"
#include "engine/reflection/TypeBuilder.h"
#include "platform/DataDirectory.h"
#include "platform/Settings.h"
#include "support/ConsoleCapture.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/resource.h>

using namespace Kestro::Skyrondel::Utility::Serialization;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The key and IV of tests/data/savedata/make-fixture.sh.
const Bytes FixtureKey{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
const Bytes FixtureIv{0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87, 0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f};

// Holds one member of each kind the save text must carry, plus an ignored and a static one that
// must stay out of it. The functions below open the inherited save and load calls to the tests.
class Sample : public SaveData {
public:
    // The initial values 1 and initial are how tests recognise an object that was created afresh
    // and not loaded.
    std::int32_t Count = 1;
    std::string Name = "initial";
    bool Flag = false;
    std::uint8_t Small = 0;
    std::map<std::string, Engine::Box> Items;
    int Ignored = 99;
    static int Shared;

    void SaveAs(const std::string& name) const { Save(name); }
    static std::shared_ptr<Sample> LoadFrom(const std::string& name) { return Load<Sample>(name); }
    static std::shared_ptr<Sample> LoadOrCreateFrom(const std::string& name, bool throwOnException) {
        return LoadOrCreate<Sample>(name, throwOnException);
    }
    static void DeleteFile(const std::string& name) { Delete(name); }
};
int Sample::Shared = 0;

// Read with the same key and IV but insisting on a member.
class StrictSample : public Sample {
public:
    // Registered as required, so a text without it, or with null, must not load.
    std::string Needed;
    static std::shared_ptr<StrictSample> LoadFrom(const std::string& name) { return Load<StrictSample>(name); }
};

class WithoutIv : public SaveData {
public:
    void SaveAs(const std::string& name) const { Save(name); }
};
// Inherits SaveAs in C++, but is registered directly under SaveData and so has neither attribute.
class WithoutMarkers : public WithoutIv {};

// Its key names a setting that does not exist: a key that cannot be had.
class UnkeyedSample : public SaveData {
public:
    // Answers false on failure instead of throwing, and the failure goes to the error output.
    bool SaveOrReportAs(const std::string& name) const { return SaveOrReport(name); }
    static std::shared_ptr<UnkeyedSample> LoadOrCreateFrom(const std::string& name) {
        return LoadOrCreate<UnkeyedSample>(name, false);
    }
};

} // namespace

ENGINE_REFLECT(Sample, "Kestro.Skyrondel.Tests.Sample", "Skyrondel.Tests") {
    // The save text lists members in this order. Ignored is registered on purpose, since the test
    // needs its attribute to be what keeps it out.
    type.Base<SaveData>()
        .ClassAttribute<KeyAttribute>(FixtureKey)
        .ClassAttribute<IvAttribute>(FixtureIv)
        .Field("Count", &Sample::Count)
        .Field("Name", &Sample::Name)
        .Field("Flag", &Sample::Flag)
        .Field("Small", &Sample::Small)
        .Field("Items", &Sample::Items)
        .Field("Ignored", &Sample::Ignored).With<JsonIgnoreAttribute>()
        .StaticField("Shared", &Sample::Shared);
}
ENGINE_REFLECT(StrictSample, "Kestro.Skyrondel.Tests.StrictSample", "Skyrondel.Tests") {
    // Names no key or IV of its own; both are found on its base Sample, which is why the tests can
    // write its files with the fixture key.
    type.Base<Sample>().Field("Needed", &StrictSample::Needed).With<JsonPropertyAttribute>(true);
}
ENGINE_REFLECT(WithoutIv, "Kestro.Skyrondel.Tests.WithoutIv", "Skyrondel.Tests") {
    // Has a key but no IV, so a save gets past the first check and fails at the second.
    type.Base<SaveData>().ClassAttribute<KeyAttribute>(FixtureKey);
}
ENGINE_REFLECT(UnkeyedSample, "Kestro.Skyrondel.Tests.UnkeyedSample", "Skyrondel.Tests") {
    // No setting of this name exists, so the key can be asked for but not delivered.
    type.Base<SaveData>()
        .ClassAttribute<KeyAttribute>(FromSetting{"NoSuchKeySetting"})
        .ClassAttribute<IvAttribute>(FixtureIv);
}
ENGINE_REFLECT(WithoutMarkers, "Kestro.Skyrondel.Tests.WithoutMarkers", "Skyrondel.Tests") {
    // Skips WithoutIv as the registered base. Naming it there would pass its key attribute on and
    // change the error under test.
    type.Base<SaveData>();
}

namespace {

class SaveDataFileTest : public ::testing::Test {
protected:
    // Runs before each test with a new temporary folder, so files with the same name in different
    // tests do not meet.
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption(directory.string()); }
    // The data directory is shared by the whole process, so it has to be put back for tests that
    // run later.
    void TearDown() override { Platform::DataDirectory::Reset(); }

    std::filesystem::path PathOf(const std::string& name) const { return Platform::DataDirectory::Get() / name; }
    // A missing file reads as empty text, so tests that care about the difference ask the file
    // system as well.
    std::string FileBytes(const std::string& name) const { return Engine::ReadWholeFile(PathOf(name)).value_or(""); }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written before a test loads the file.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    // Decodes without SaveData, so the tests see the stored text itself and not what loading makes
    // of it.
    std::string DecodedText(const std::string& name) const {
        return Encoder::Decode(SaveFileFrame::ReadCipher(FileBytes(name), name), FixtureKey, FixtureIv, 64);
    }

    // Values chosen to be hard to carry: a negative number, quotes and a two-byte letter, and 255
    // as the largest value of an 8-bit member. They all differ from the initial values, so a
    // member that was not loaded shows.
    static Sample Filled() {
        Sample sample;
        sample.Count = -7;
        sample.Name = "n\xC3\xA4me \"quoted\"";
        sample.Flag = true;
        sample.Small = 255;
        // The number is boxed as 64 bits because that is the type loading gives back; a plain int
        // would not fit the later comparison of the maps. The map keeps its keys sorted, which
        // fixes their order in the text.
        sample.Items = {{"coins", Engine::Box(std::int64_t{40})}, {"on", Engine::Box(true)}, {"tag", Engine::Box("t")}};
        sample.Ignored = 5;
        return sample;
    }

    TestSupport::TemporaryDirectory temporary;
    // Initialised from temporary, so it must stay declared after it.
    std::filesystem::path directory = temporary.Path() / "data";
};

TEST_F(SaveDataFileTest, SavesTypedJsonInTheFrameAndLoadsItBack) {
    Filled().SaveAs("sample");
    std::string file = FileBytes("sample");
    // The smallest file is 8 + 16 + 8 = 32 bytes. This must hold before the first 8 bytes are
    // copied out below.
    ASSERT_GE(file.size(), 32u);
    std::int64_t length = 0;
    // Copies the bytes in the machine's own order, which matches the file on a little-endian
    // machine.
    std::memcpy(&length, file.data(), 8);
    EXPECT_EQ(file.size(), 8u + static_cast<std::size_t>(length) + 8u);
    EXPECT_EQ(length % 16, 0);
    EXPECT_EQ(file.substr(file.size() - 8), std::string(8, '\0'));

    // The map's type name comes from the type registry, so the expected text follows whatever name
    // and module it is registered with.
    std::string dictionaryType = Engine::TypeOf<std::map<std::string, Engine::Box>>()->FullName();
    std::string moduleSuffix = Engine::TypeOf<std::map<std::string, Engine::Box>>()->ModuleName();
    if (!moduleSuffix.empty()) dictionaryType += ", " + moduleSuffix;
    // The type entry comes first, then the members as registered. The two-byte letter stays as it
    // is while quotes are escaped, and the nested map has a type entry of its own.
    EXPECT_EQ(DecodedText("sample"),
              "{\"$type\":\"Kestro.Skyrondel.Tests.Sample, Skyrondel.Tests\",\"Count\":-7,"
              "\"Name\":\"n\xC3\xA4me \\\"quoted\\\"\",\"Flag\":true,\"Small\":255,"
              "\"Items\":{\"$type\":\"" + dictionaryType + "\",\"coins\":40,\"on\":true,\"tag\":\"t\"}}");

    auto loaded = Sample::LoadFrom("sample");
    ASSERT_NE(loaded, nullptr);
    // A second call builds equal values, since Filled is static and depends on nothing else.
    Sample expected = Filled();
    EXPECT_EQ(loaded->Count, expected.Count);
    EXPECT_EQ(loaded->Name, expected.Name);
    EXPECT_EQ(loaded->Flag, expected.Flag);
    EXPECT_EQ(loaded->Small, expected.Small);
    EXPECT_EQ(loaded->Items, expected.Items);
    EXPECT_EQ(loaded->Ignored, 99); // not in the file: back at its initial value
}

TEST_F(SaveDataFileTest, LoadsAFileMadeByOpenssl) {
    // Put into the data directory under a name without extension, because a save name is used as
    // the file name as it stands.
    WriteBytes("fixture", *Engine::ReadWholeFile(std::string(SKYRONDEL_TEST_DATA_DIR) + "/savedata/fixture.sav"));
    auto loaded = Sample::LoadFrom("fixture");
    ASSERT_NE(loaded, nullptr);
    // A foreign "$type", members out of order and an unknown member change nothing.
    EXPECT_EQ(loaded->Count, -42);
    EXPECT_EQ(loaded->Name, "fixture \xC3\xA9");
    EXPECT_TRUE(loaded->Flag);
    EXPECT_EQ(loaded->Small, 7);
    // Whole numbers without a declared type come back as 64-bit boxes.
    std::map<std::string, Engine::Box> items{
        {"gold", Engine::Box(std::int64_t{12})}, {"on", Engine::Box(false)}, {"title", Engine::Box("x")}};
    EXPECT_EQ(loaded->Items, items);
}

TEST_F(SaveDataFileTest, MissingFilesAreNoErrorAndStayMissing) {
    // A plain load answers a missing file with null, while LoadOrCreate gives a fresh object even
    // when told to throw. Neither writes a file.
    EXPECT_EQ(Sample::LoadFrom("absent"), nullptr);
    auto fresh = Sample::LoadOrCreateFrom("absent", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name, "initial");
    EXPECT_FALSE(std::filesystem::exists(PathOf("absent")));
    EXPECT_NO_THROW(Sample::DeleteFile("absent"));

    Filled().SaveAs("present");
    Sample::DeleteFile("present");
    EXPECT_FALSE(std::filesystem::exists(PathOf("present")));
}

// How each kind of unreadable file fails.
struct DamagedCase {
    const char* name;
    // Receives the bytes of a good file and returns those to store; cases that need a particular
    // text ignore the input and build a new frame.
    std::function<std::string(const std::string& goodFile)> damage;
    // Takes the path as well, because some messages must name the file.
    std::function<void(const std::string& message, const std::string& path)> checkMessage;
};

// Each case runs the same three loads in order: a plain one that fails, one told to throw that
// leaves the file alone, and one told not to throw that moves it aside and starts afresh. The
// order matters, since the last load takes the file away.
TEST_F(SaveDataFileTest, UnreadableFilesFailClearlyAndAreKeptAsideBeforeStartingAfresh) {
    Bytes otherKey(16, 0x42);
    const std::vector<DamagedCase> cases = {
        {"check value",
         [](const std::string& good) { std::string f = good; f.back() = 1; return f; },
         [](const std::string& message, const std::string&) { EXPECT_EQ(message, "Hash mismatch"); }},
        {"other key",
         [&](const std::string&) {
             // The frame is correct, so reading passes the length and check value and fails only
             // when the padding is removed.
             return SaveFileFrame::Build(Encoder::Encode("{\"Count\":3}", otherKey, FixtureIv, 64));
         },
         [](const std::string& message, const std::string& path) {
             EXPECT_EQ(message, "Failed to load Kestro.Skyrondel.Tests.Sample from " + path +
                                    "\nReasonPadding is invalid and cannot be removed.");
         }},
        {"length beyond the file",
         [](const std::string& good) { std::string f = good; f[5] = 0x7F; return f; },
         [](const std::string& message, const std::string& path) {
             // The changed byte counts units of 2^40, so the claimed length is at least 127 *
             // 2^40, far more than the file holds yet still positive.
             EXPECT_NE(message.find(path), std::string::npos) << message;
             EXPECT_NE(message.find("damaged"), std::string::npos) << message;
         }},
        {"not JSON",
         [](const std::string&) { return SaveFileFrame::Build(Encoder::Encode("[1,", FixtureKey, FixtureIv, 64)); },
         [](const std::string& message, const std::string&) {
             // The array is cut off after a comma. Decryption succeeds, so the error comes from
             // the reading of the text.
             EXPECT_TRUE(message.starts_with("Failed to load Kestro.Skyrondel.Tests.Sample")) << message;
         }},
        {"nested past any use",
         [](const std::string&) {
             // Nesting of 100000 levels could use up the stack of a recursive reader, so the limit
             // of 512 has to stop it on the way down.
             const std::string deep = "{\"Items\":{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}}";
             return SaveFileFrame::Build(Encoder::Encode(deep, FixtureKey, FixtureIv, 64));
         },
         [](const std::string& message, const std::string&) {
             EXPECT_NE(message.find("\nReasonThe save text nests deeper than 512 levels"), std::string::npos) << message;
         }},
        {"number beyond the double range",
         [](const std::string&) { return SaveFileFrame::Build(Encoder::Encode("{\"Count\":1e999}", FixtureKey, FixtureIv, 64)); },
         [](const std::string& message, const std::string&) {
             // A double ends near 1.8e308, so 1e999 has no finite value, and the number is refused
             // like a syntax error.
             EXPECT_NE(message.find("\nReasonThe save text is not valid JSON"), std::string::npos) << message;
         }},
        {"wrong member kind",
         [](const std::string&) {
             return SaveFileFrame::Build(Encoder::Encode("{\"Small\":300}", FixtureKey, FixtureIv, 64));
         },
         [](const std::string& message, const std::string&) {
             // 300 is valid JSON but does not fit an 8-bit member, whose largest value is 255.
             EXPECT_NE(message.find("\nReason"), std::string::npos) << message;
         }},
    };
    Filled().SaveAs("good");
    std::string good = FileBytes("good");
    // The key as it would look if printed, to search the log for.
    std::string keyHex = Kestro::Crypto::ToHex(FixtureKey);
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = c.damage(good);
        // Removes the copy kept by the previous case. Otherwise this case's copy would get a
        // numbered name and the checks at the end would read the old one.
        std::filesystem::remove(PathOf("damaged.bad"));
        WriteBytes("damaged", damaged);
        std::string path = PathOf("damaged").string();
        std::string message;
        try {
            Sample::LoadFrom("damaged");
            ADD_FAILURE() << "no error";
        } catch (const Engine::Exception& e) {
            // Kept for later: the log must contain this same message when the failure is reported
            // instead of thrown.
            message = e.what();
            c.checkMessage(message, path);
        }
        EXPECT_THROW(Sample::LoadOrCreateFrom("damaged", true), Engine::Exception);
        EXPECT_TRUE(std::filesystem::exists(path)) << "a passed-on failure moves nothing";

        std::string log;
        std::shared_ptr<Sample> fresh;
        {
            // Collects reported errors while it lives, so the text is taken out before the block
            // ends.
            TestSupport::ReportedErrors errors;
            fresh = Sample::LoadOrCreateFrom("damaged", false);
            log = errors.Text();
        }
        ASSERT_NE(fresh, nullptr);
        // A fresh object has Count 1, while the good file has -7 and the text under the other key
        // has 3.
        EXPECT_EQ(fresh->Count, 1);
        EXPECT_NE(log.find(message), std::string::npos) << log;
        EXPECT_NE(log.find(path + ".bad"), std::string::npos) << log;
        EXPECT_EQ(log.find(keyHex), std::string::npos) << "a key in the log";
        EXPECT_FALSE(std::filesystem::exists(path));
        // The file is moved aside byte for byte, so its content can still be recovered.
        EXPECT_EQ(FileBytes("damaged.bad"), damaged);
    }
}

// The first damaged copy may be the player's real data: later ones never replace it.
TEST_F(SaveDataFileTest, AKeyThatCannotBeHadIsNoDamagedFileAndTheFileStays) {
    Filled().SaveAs("keyed");
    const std::string saved = FileBytes("keyed");
    // Thrown although the wrapper asks for no exceptions. A key that is missing says nothing about
    // the file, so it is neither moved aside nor replaced by a fresh start.
    EXPECT_THROW(UnkeyedSample::LoadOrCreateFrom("keyed"), Engine::KeyNotFoundException);
    EXPECT_EQ(FileBytes("keyed"), saved);
    EXPECT_FALSE(std::filesystem::exists(PathOf("keyed.bad")));
    TestSupport::ReportedErrors errors;
    EXPECT_FALSE(UnkeyedSample().SaveOrReportAs("keyed")); // reported, not thrown
    EXPECT_NE(errors.Text().find("Could not save"), std::string::npos) << errors.Text();
    // The failed save must not touch the file either.
    EXPECT_EQ(FileBytes("keyed"), saved);
}

TEST_F(SaveDataFileTest, KeptUnreadableCopiesAreNeverReplacedAndAtMostFiveAreKept) {
    const std::vector<std::string> kept = {"sp.bad", "sp.bad.1", "sp.bad.2", "sp.bad.3", "sp.bad.4"};
    // Six loads for five places: loads 0 to 4 fill the names in order, and load 5 finds them
    // taken.
    for (int load = 0; load < 6; ++load) {
        // Written again on each round, because the previous load moved the file aside.
        WriteBytes("sp", "damaged " + std::to_string(load));
        TestSupport::ReportedErrors errors;
        EXPECT_NE(Sample::LoadOrCreateFrom("sp", false), nullptr);
        if (load < 5) EXPECT_NE(errors.Text().find(PathOf(kept[load]).string()), std::string::npos) << errors.Text();
        else EXPECT_NE(errors.Text().find("is not kept"), std::string::npos) << errors.Text();
    }
    // Copy n must still hold the text of load n, which shows that no later load wrote over it.
    for (std::size_t copy = 0; copy < kept.size(); ++copy) EXPECT_EQ(FileBytes(kept[copy]), "damaged " + std::to_string(copy));
    EXPECT_FALSE(std::filesystem::exists(PathOf("sp.bad.5")));
}

TEST_F(SaveDataFileTest, ARequiredMemberMustBePresentAndNotNull) {
    // A member that is absent and one that is present as null must fail with the same reason.
    for (const char* text : {"{\"Count\":1}", "{\"Count\":1,\"Needed\":null}"}) {
        WriteBytes("strict", SaveFileFrame::Build(Encoder::Encode(text, FixtureKey, FixtureIv, 64)));
        try {
            StrictSample::LoadFrom("strict");
            ADD_FAILURE() << text;
        } catch (const Engine::Exception& e) {
            std::string message = e.what();
            EXPECT_TRUE(message.starts_with("Failed to load Kestro.Skyrondel.Tests.StrictSample from ")) << message;
            EXPECT_NE(message.find("\nReasonRequired property 'Needed'"), std::string::npos) << message;
        }
    }
    WriteBytes("strict", SaveFileFrame::Build(Encoder::Encode("{\"Needed\":\"yes\"}", FixtureKey, FixtureIv, 64)));
    EXPECT_EQ(StrictSample::LoadFrom("strict")->Needed, "yes");
}

TEST_F(SaveDataFileTest, ASaveClassWithoutItsMarkersCannotSave) {
    // Gives back the message of a failed save, or a fixed text if it went through, so an
    // unexpected success shows up as a failed comparison.
    auto messageOf = [](const SaveData& data, auto save) {
        try {
            save(data);
        } catch (const Engine::Exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The reference is to SaveData, so the lambda casts it back to reach SaveAs. Both objects used
    // here derive from WithoutIv, which the cast depends on.
    EXPECT_EQ(messageOf(WithoutIv(), [](const SaveData& d) { static_cast<const WithoutIv&>(d).SaveAs("x"); }),
              "Kestro.Skyrondel.Tests.WithoutIv is missing IvAttribute");
    // Both attributes are missing and the key is reported, so the key is looked for before the IV.
    EXPECT_EQ(messageOf(WithoutMarkers(), [](const SaveData& d) { static_cast<const WithoutIv&>(d).SaveAs("x"); }),
              "Kestro.Skyrondel.Tests.WithoutMarkers is missing KeyAttribute");
    EXPECT_FALSE(std::filesystem::exists(PathOf("x")));
}

TEST_F(SaveDataFileTest, AWriteThatFailsHalfWayKeepsThePreviousFile) {
    Sample before;
    before.Name = "before";
    before.SaveAs("atomic");
    std::string previous = FileBytes("atomic");

    Sample after = Filled();
    // A hundred more entries make the new file much longer than the limit set below, so the write
    // breaks off part of the way.
    for (int i = 0; i < 100; ++i) after.Items["key" + std::to_string(i)] = Engine::Box(std::int64_t{i});

    {
        // The limit holds for the whole process, so the block ends it before the checks go on.
        // Reading the old file is not affected by it.
        TestSupport::FileSizeLimit full(64); // a full disk: writes past 64 bytes fail
        EXPECT_THROW(after.SaveAs("atomic"), Engine::IOException);
    }

    EXPECT_EQ(FileBytes("atomic"), previous);
    EXPECT_EQ(Sample::LoadFrom("atomic")->Name, "before");
    // The folder may hold nothing but the old file, so a partly written temporary file must be
    // removed after the failure.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        EXPECT_EQ(entry.path().filename(), "atomic") << "left behind: " << entry.path();
}

TEST_F(SaveDataFileTest, TheSampleClassRoundTrips) {
    // Saves and loads a file named testing in the fixture's directory; the test then checks both
    // the object and the file.
    auto loaded = SaveDataTest::Test();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->B, 255);
    EXPECT_EQ(loaded->I, 5);
    EXPECT_EQ(loaded->S, "test");
    EXPECT_TRUE(std::filesystem::exists(PathOf("testing")));
}

TEST(CipherValueAttributeTest, ConstructorsGiveSixteenBytes) {
    Bytes sixteen(16, 0xAA);
    EXPECT_EQ(KeyAttribute(sixteen).Value(), sixteen);
    // Each number fills eight bytes, lowest byte first, and the first number comes first.
    EXPECT_EQ(IvAttribute(std::int64_t{1}, std::int64_t{2}).Value(),
              (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    // -1 has all bits set and gives eight 0xFF bytes; the second number has a different value in
    // each byte, so a wrong byte order would show.
    EXPECT_EQ(KeyAttribute(std::int64_t{-1}, std::int64_t{0x0102030405060708}).Value(),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1}));
    std::string letters = "ABCDEFGHIJKLMNOP";
    EXPECT_EQ(KeyAttribute(std::string_view(letters)).Value(), Bytes(letters.begin(), letters.end()));

    // Catches ArgumentException alone, so a failure of another kind ends the test as an error.
    auto messageOf = [](auto make) {
        try {
            make();
        } catch (const Engine::ArgumentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([] { KeyAttribute(Bytes(15)); }), "Array length must be 16 was 15 (Parameter 'value')");
    // Length is counted in bytes: the accented letter takes two and B to P are fifteen, 17 in all.
    // The literal is split because B is also a hex digit and would be read as part of the escape
    // before it.
    EXPECT_EQ(messageOf([] { IvAttribute(std::string_view("\xC3\xA9" "BCDEFGHIJKLMNOP")); }),
              "Array length must be 16 was 17 (Parameter 'value')");
}

TEST(CipherValueAttributeTest, TheGameKeysAreSixteenByteSettings) {
    auto settingsFile = std::filesystem::path(SKYRONDEL_ASSETS_DIR) / "settings.json";
    // Makes the game's own settings file current, because keys given by setting name are looked up
    // there.
    Platform::Settings::SetCurrent(Platform::Settings::Load(settingsFile, std::nullopt));
    for (const char* name : {"SecurePrefsKey", "SecurePrefsIv", "PlayerStatsKey", "PlayerStatsIv",
                             "AttributionSaveKey", "AttributionSaveIv"}) {
        SCOPED_TRACE(name);
        Bytes value = KeyAttribute(FromSetting{name}).Value();
        // The attribute must give the same bytes as the settings do when read directly, and its
        // own check has already held them to sixteen.
        EXPECT_EQ(value, Platform::Settings::Current().HexBytes(name));
    }
    // The classes that take their key as text get 16 ASCII characters; the statistics' are
    // lower-case letters.
    for (const char* name : {"PlayerStatsKey", "PlayerStatsIv", "AttributionSaveKey", "AttributionSaveIv"})
        for (std::uint8_t b : Platform::Settings::Current().HexBytes(name)) EXPECT_TRUE(b >= 0x21 && b < 0x7F) << name;
    for (const char* name : {"PlayerStatsKey", "PlayerStatsIv"})
        for (std::uint8_t b : Platform::Settings::Current().HexBytes(name)) EXPECT_TRUE(b >= 'a' && b <= 'z') << name;
    // The current settings are shared by the process, so they are put back for the tests that
    // follow.
    Platform::Settings::ResetCurrent();
}

} // namespace
