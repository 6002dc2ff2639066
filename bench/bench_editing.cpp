// Speed of opening the task editor when names.dat holds 10,000 names (reading and sorting the
// history, filling the name box, preparing a new task).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <random>

#include "editing/name_history.h"
#include "editing/task_editor_window.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "widgets/app_services.h"

namespace tickmind {
namespace {

// Plays nothing, so the services can be given a sound object without any audio.
class QuietSound final : public EventSound {
  public:
    void Play(SoundEvent) override {}
};

// The fixed seed gives the same 10,000 CRLF-ended lines on every run, such as "Task name
// 123456\r\n"; the numbers are drawn from a million values, so some names can repeat.
std::string TenThousandNames() {
    std::mt19937 rng(5);
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "Task name " + std::to_string(rng() % 1000000) + "\r\n";
    return text;
}

// Members are built in declaration order (folder, language, settings, clock, sound, services,
// types, images). The constructor body then writes names.dat, loads the English language file and
// builds the type manager and its images. The destructor deletes the whole folder.
struct EditorFixture {
    EditorFixture() {
        std::ofstream((folder / "names.dat").string(), std::ios::binary) << TenThousandNames();
        language.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/english.lng");
        types = std::make_unique<TTaskTypeManager>(language.BuiltInTypeNames());
        images.Rebuild(*types);
    }
    ~EditorFixture() { std::filesystem::remove_all(folder); }
    // Made before the services, which keep its name.
    std::filesystem::path folder = [] {
        // The folder is created here so that names.dat and Tickmind.ini can be written into it.
        auto path =
            std::filesystem::temp_directory_path() / ("tickmind-bench-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    Language language;
    SettingsStore settings{(folder / "Tickmind.ini").string()};
    FixedClock clock{ComposeDateTime(2026, 12, 12, 9, 30, 0, 0)};
    QuietSound sound;
    // The editor is given the temporary folder as its data folder, so the names.dat written above
    // is the one it reads.
    AppServices services{language, settings, clock, sound, folder.string(), TICKMIND_RESOURCES, "", {}};
    std::unique_ptr<TTaskTypeManager> types;
    TypeImages images{TICKMIND_RESOURCES};
};

// Only the parsing of bytes already in memory is timed, with no file reading.
void BM_ReadNameHistory10000(benchmark::State& state) {
    const std::string bytes = TenThousandNames();
    for (auto _ : state)
        benchmark::DoNotOptimize(NameHistory::Parse(bytes).Names().size());
}
BENCHMARK(BM_ReadNameHistory10000)->Unit(benchmark::kMillisecond);

// The fixture is built once. Each iteration builds a new editor form, and LoadTask(nullptr)
// prepares it for a new task.
void BM_OpenTaskEditorWith10000Names(benchmark::State& state) {
    EditorFixture f;
    for (auto _ : state) {
        TTickmindAddForm form(f.services, *f.types, f.images, nullptr, {});
        form.LoadTask(nullptr);
        // The bound is below 10,000 to allow for repeated random names. A shorter name box means
        // the history did not reach the editor, and the run is reported as an error.
        if (form.findChild<QComboBox*>(QStringLiteral("cboxName"))->count() < 9000)
            state.SkipWithError("names.dat was not read");
        benchmark::DoNotOptimize(form.WorkingTask().Start);
    }
}
BENCHMARK(BM_OpenTaskEditorWith10000Names)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tickmind
