/*
 * Tests the localisation code end to end: which language is shown for a device language, which
 * words the JSON table gives, which fonts draw them, and how text and images on screen follow the
 * choice. Most tests build a LangFixture, which points the resources at the repository's content,
 * forces a device language and adds a LanguageTranslater to a tagged controller object; the words
 * and fonts are then asked of that component. The content root, the language override, the log
 * capture and the curve singleton outlive a single test, so tests set or clear them before use and
 * put back what would disturb the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/utf8.h"
#include "game/feedback/my_animation_curves.h"
#include "game/screens/language_translater.h"
#include "game/screens/mult_language_text.h"

using engine::SystemLanguage;
using WordId = LanguageTranslater::WordId;

namespace {

// A scene holding one translater under a chosen device language. The members are built in
// declaration order, so the scene must stay first: the controller is created in it, and the
// translater hangs on the controller.
struct LangFixture {
    engine::Scene scene;
    engine::GameObject& controller = scene.CreateObject("GameController");
    LanguageTranslater* translater;

    explicit LangFixture(std::optional<SystemLanguage> lang) {
        // The content root, the override and the tag are all in place before the translater is
        // added, so that nothing it reads at creation can come from an earlier test's settings.
        engine::Resources::SetContentRoot(std::filesystem::path(WATTWAY_SOURCE_DIR) / "content");
        engine::SetSystemLanguageOverride(lang);
        controller.SetTag("GameController");
        translater = &controller.AddComponent<LanguageTranslater>();
    }
    // The override is global; left set, it would decide the language of the tests that run
    // afterwards.
    ~LangFixture() { engine::SetSystemLanguageOverride(std::nullopt); }
};

}  // namespace

TEST(LanguageTranslater, TheCommittedTableHoldsAll26WordSetsInEveryLanguage) {
    LangFixture f(SystemLanguage::English);
    // The fixture has already created a translater. Clearing the capture here means the log check
    // below judges only the direct ReadTable call.
    engine::Log::ClearCapture();
    const auto table = LanguageTranslater::ReadTable((engine::Resources::ContentRoot() / "strings/language_table.json").string());
    EXPECT_EQ(table.size(), 26u);
    // ReadTable names the file when it complains about an entry, so a log without the name means
    // that all 26 entries were accepted.
    EXPECT_FALSE(engine::Log::Contains("language_table.json"));
    // The phrase halves, as stored.
    EXPECT_EQ(f.translater->GetText(WordId::Reach, SystemLanguage::ChineseSimplified), "到达第 ");
    EXPECT_EQ(f.translater->GetText(WordId::Level, SystemLanguage::English), "");
    EXPECT_EQ(f.translater->GetText(WordId::Add, SystemLanguage::Japanese), "");
    EXPECT_EQ(f.translater->GetText(WordId::AddSec, SystemLanguage::Japanese), "秒追加する？");
    // The English cells that held Chinese now hold English words.
    EXPECT_EQ(f.translater->GetText(WordId::NoThanks, SystemLanguage::English), "NO THANKS");
    EXPECT_EQ(f.translater->GetText(WordId::HowToGetSkin, SystemLanguage::English), "GET IT FROM A BIG CHEST!");
    EXPECT_EQ(f.translater->GetText(WordId::NoThanks, SystemLanguage::ChineseSimplified), "不了，谢谢");
    // 99 lies past the 26 words; the cast makes an id that no entry has, and the lookup must still
    // return normally.
    EXPECT_EQ(f.translater->GetText(static_cast<WordId>(99)), "");
}

TEST(LanguageTranslater, TheLanguageIsSimplifiedChineseJapaneseOrElseEnglish) {
    const struct {
        // The language the device reports, against the one the game shows. Traditional Chinese
        // goes to English, not to Simplified, just like a language that is not known.
        std::optional<SystemLanguage> device;
        SystemLanguage shown;
        const char* settings;
    } cases[] = {
        {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified, "设置"},
        {SystemLanguage::Japanese, SystemLanguage::Japanese, "設定"},
        {SystemLanguage::English, SystemLanguage::English, "SETTINGS"},
        {SystemLanguage::ChineseTraditional, SystemLanguage::English, "SETTINGS"},
        {SystemLanguage::Unknown, SystemLanguage::English, "SETTINGS"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case: its destructor clears the override before the next case
        // sets its own.
        LangFixture f(c.device);
        EXPECT_EQ(LanguageTranslater::GetLang(), c.shown);
        EXPECT_EQ(f.translater->GetText(WordId::Settings), c.settings);
    }
    LangFixture f(SystemLanguage::Japanese);
    // Without an argument GetFont follows the current language, here Japanese. With one, the
    // argument decides, and Traditional Chinese gets the default font to match its English words.
    EXPECT_EQ(f.translater->GetFont(), f.translater->japaneseFont);
    EXPECT_EQ(f.translater->GetFont(SystemLanguage::ChineseSimplified), f.translater->chineseFont);
    EXPECT_EQ(f.translater->GetFont(SystemLanguage::ChineseTraditional), f.translater->defaultFont);
}

TEST(SystemLanguage, ReadsLocaleTagsAndTheCommandLineValues) {
    EXPECT_EQ(engine::LanguageFromTag("ja_JP.UTF-8"), SystemLanguage::Japanese);
    EXPECT_EQ(engine::LanguageFromTag("zh_CN.UTF-8"), SystemLanguage::ChineseSimplified);
    // Traditional Chinese is recognised by the script part (Hant) or, when there is none, by the
    // region (TW). Both the hyphen and the underscore are taken as separators.
    EXPECT_EQ(engine::LanguageFromTag("zh-Hant-TW"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(engine::LanguageFromTag("zh_TW"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(engine::LanguageFromTag("fr_FR"), SystemLanguage::Unknown);
    EXPECT_EQ(engine::LanguageFromOption("zh-Hans"), SystemLanguage::ChineseSimplified);
    // An option that is not recognised gives no value at all, whereas LanguageFromTag answers
    // Unknown for a foreign locale. A caller can therefore tell a bad command line from an
    // unsupported device.
    EXPECT_EQ(engine::LanguageFromOption("de"), std::nullopt);
}

TEST(LanguageTranslater, EveryWordOfTheTableRendersInItsLanguagesFontWithNoMissingGlyph) {
    LangFixture f(SystemLanguage::English);
    engine::GameObject& canvas = f.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = engine::CreateUiObject(f.scene, "Label", &canvas, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& text = o.AddComponent<engine::Text>();
    int checked = 0;
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Japanese, SystemLanguage::ChineseSimplified}) {
        auto font = f.translater->GetFont(lang);
        ASSERT_TRUE(font);
        // The language's own font alone must cover its words: the fallbacks are for stray characters.
        auto alone = font->Fallbacks();
        // The old list was copied by value above, so emptying the font's own list does not lose
        // it. With no fallbacks, a glyph the font lacks shows up in layout.missing instead of
        // being borrowed from another face.
        font->SetFallbacks({});
        text.SetFont(font);
        for (int i = 0; i < LanguageTranslater::kWordCount; ++i) {
            const std::string word = f.translater->GetText(static_cast<WordId>(i), lang);
            // The digits are added to each word so that the language's font is also shown to draw
            // numbers by itself.
            text.SetText(word + "0123456789");
            const auto& layout = text.Layout();
            EXPECT_TRUE(layout.missing.empty()) << LanguageTranslater::kWordNames[i] << " in language " << static_cast<int>(lang) << ": "
                                                 << engine::EncodeUtf8(std::u32string(layout.missing.begin(), layout.missing.end()));
            ++checked;
        }
        // The font belongs to the translater and is only borrowed here, so its fallbacks are put
        // back before the next language is tried.
        font->SetFallbacks(alone);
    }
    // 3 languages times 26 words make 78. The count fails if a loop runs short, or if a word is
    // added without a look at this test.
    EXPECT_EQ(checked, 78);
}

TEST(LanguageTranslater, ABrokenTableNamesTheFileAndTheEntryAndKeepsTheGoodWords) {
    const auto path = std::filesystem::temp_directory_path() / "wattway_ui_bad_table.json";
    // Entry 0 is good; entry 1 has a known id with the wrong number, entry 2 a number where a text
    // belongs, and entry 3 an unknown id. The stream is a temporary, so the file is flushed and
    // closed at the end of this statement, before it is read.
    std::ofstream(path) << R"({"words": [
        {"id": "Settings", "value": 0, "English": "SETTINGS", "Chinese": "设置", "Japanese": "設定"},
        {"id": "Vibration", "value": 7, "English": "Vibration", "Chinese": "振动", "Japanese": "振動"},
        {"id": "Sound", "value": 2, "English": 5, "Chinese": "音效", "Japanese": "サウンド"},
        {"id": "Nonsense", "value": 3}
    ]})";
    engine::Log::ClearCapture();
    const auto table = LanguageTranslater::ReadTable(path.string());
    // Only Settings survives: a bad entry is dropped by itself and does not cost the rest of the
    // table.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("wattway_ui_bad_table.json: entry 1 (Vibration)"));
    EXPECT_TRUE(engine::Log::Contains("entry 2 (Sound): \"English\" must be a text"));
    EXPECT_TRUE(engine::Log::Contains("entry 3 (Nonsense): unknown word id"));
    std::filesystem::remove(path);
    // A file that does not exist gives an empty table, not an exception.
    EXPECT_TRUE(LanguageTranslater::ReadTable("/nonexistent/table.json").empty());
}

TEST(Localisers, TextTakesTheWordAndFontAndImagesShowExactlyTheirLanguage) {
    LangFixture f(SystemLanguage::Japanese);
    engine::GameObject& canvas = f.scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& label = engine::CreateUiObject(f.scene, "Label", &canvas);
    auto& text = label.AddComponent<QuillonUtilities::UGUIText>();
    // The text component has to be there before the localiser, which writes its word into it as
    // soon as it is added. With no id set, that word is the one for Settings.
    auto& localiser = label.AddComponent<MultLanguageText>();
    EXPECT_EQ(text.GetText(), "設定");  // the word at creation, not at the first frame
    localiser.SetWordId(WordId::Spin);
    // A text a builder writes in the frame the part is made stays.
    engine::GameObject& counted = engine::CreateUiObject(f.scene, "Counted", &canvas);
    auto& countedText = counted.AddComponent<QuillonUtilities::UGUIText>();
    counted.AddComponent<MultLanguageText>().SetText("3");
    engine::GameObject& bare = engine::CreateUiObject(f.scene, "Bare", &canvas);
    bare.AddComponent<MultLanguageText>();  // no text: does nothing

    engine::GameObject& group = f.scene.CreateObject("Banner", &canvas);
    auto& images = group.AddComponent<MultiLanguageImage>();
    for (SystemLanguage l : {SystemLanguage::English, SystemLanguage::Japanese, SystemLanguage::ChineseSimplified}) {
        // The order fixes the indices used below: 0 is English, 1 Japanese, 2 Simplified Chinese.
        images.elements.push_back({l, &f.scene.CreateObject("Image" + std::to_string(static_cast<int>(l)), &group)});
    }
    images.Refresh();  // elements given after creation
    f.scene.RunFrame();
    EXPECT_EQ(text.GetText(), "回す");
    EXPECT_EQ(countedText.GetText(), "3");
    EXPECT_EQ(text.GetEngineText().GetFont(), f.translater->japaneseFont);
    int shown = 0;
    // Each active image adds 1. A sum of 1 together with element 1 being active proves that the
    // Japanese image is shown and the other two are hidden.
    for (auto& e : images.elements) shown += e.Image_->ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(images.elements[1].Image_->ActiveSelf());
}

TEST(LanguageTranslater, TheLatinFaceAsksTheCurrentLanguagesFaceFirstForHan) {
    // 秒 is in both CJK faces, drawn in each its own way.
    for (auto [lang, first] : {std::pair{SystemLanguage::Japanese, &LanguageTranslater::japaneseFont},
                               std::pair{SystemLanguage::ChineseSimplified, &LanguageTranslater::chineseFont},
                               std::pair{SystemLanguage::English, &LanguageTranslater::chineseFont}}) {
        LangFixture f(lang);
        const auto latin = f.translater->GetFont(SystemLanguage::English);
        ASSERT_TRUE(latin);
        // U+79D2 is the character 秒. The Latin font passes it on to its fallbacks, so the font
        // that Resolve names is the first one asked that has it. For English that is the Chinese
        // face.
        EXPECT_EQ(latin->Resolve(U'\u79d2').font, ((*f.translater).*first).get()) << static_cast<int>(lang);
    }
}

TEST(LanguageTranslater, AFontThatCannotBeReadIsTriedAndLoggedOnce) {
    const auto root = std::filesystem::temp_directory_path() / "wattway_no_fonts";
    std::filesystem::create_directories(root / "strings");
    // Only the word table is copied, so under this root the words load but every font file is
    // missing.
    std::filesystem::copy_file(std::filesystem::path(WATTWAY_SOURCE_DIR) / "content/strings/language_table.json",
                               root / "strings/language_table.json", std::filesystem::copy_options::overwrite_existing);
    {
        engine::Resources::SetContentRoot(root);
        engine::Log::ClearCapture();
        engine::Scene scene;
        engine::GameObject& controller = scene.CreateObject("GameController");
        controller.SetTag("GameController");
        auto& translater = controller.AddComponent<LanguageTranslater>();
        // The failure has to be remembered: if each call tried the file again, the log would hold
        // 50 lines instead of 1.
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(translater.GetFont());
        int lines = 0;
        for (const auto& line : engine::Log::Captured()) lines += line.text.find("NotoSans-Bold-subset.ttf") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    // The scene is gone by now, closed by the block above. The root is set back before the
    // temporary folder is deleted, so it never points at a folder that no longer exists.
    engine::Resources::SetContentRoot(std::filesystem::path(WATTWAY_SOURCE_DIR) / "content");
    std::filesystem::remove_all(root);
}

TEST(MyAnimationCurves, TheCommittedTableHasEveryTypeAndAMissingTypeGivesNone) {
    engine::Resources::SetContentRoot(std::filesystem::path(WATTWAY_SOURCE_DIR) / "content");
    // The curves are a singleton. Resetting it first makes the table load from the root set above,
    // and resetting it at the end leaves nothing behind for other tests.
    MyAnimationCurves::ResetForTests();
    MyAnimationCurves& curves = MyAnimationCurves::Instance();
    for (auto t : {MyAnimationCurveType::Bounce, MyAnimationCurveType::Notification, MyAnimationCurveType::Scale}) {
        ASSERT_NE(curves.GetAnimationCurve(t), nullptr);
    }
    EXPECT_FLOAT_EQ(curves.GetAnimationCurve(MyAnimationCurveType::Bounce)->Evaluate(0.5f), 1.0f);
    // 9 is not a curve type; the answer is a null pointer, so callers with an uncertain type must
    // check it.
    EXPECT_EQ(curves.GetAnimationCurve(static_cast<MyAnimationCurveType>(9)), nullptr);
    MyAnimationCurves::ResetForTests();
}
