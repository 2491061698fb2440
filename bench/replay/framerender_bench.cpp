// One frame of Qel's race picture: an 18-runner demo race at zoom size 6, its motion, commentary
// and drawing with the window's font, against a plain copy of the frame's bytes.
//   kv_replay_bench            (QT_QPA_PLATFORM=offscreen is set when no display is named)

#include <cstring>
#include <memory>

#include <benchmark/benchmark.h>
#include <QGuiApplication>

#include "platform/gui/fontaliases.h"
#include "replay/commentary.h"
#include "replay/framerenderer.h"
#include "replay/qelrace.h"
#include "replay/racemodel.h"
#include "replay/ui/qtframetext.h"

namespace {

using namespace kv::replay;

struct Scene {
    QelImages images;
    QelPictures pictures;
    std::unique_ptr<LcgRandom> random;
    std::unique_ptr<RaceModel> model;
    std::unique_ptr<Commentary> commentary;
    QtFrameText text;
    std::unique_ptr<FrameRenderer> renderer;
    TABitmap frame;
    std::uint64_t seed = 11;

    bool load()
    {
        std::string message;
        return LoadQelImages(KV_QEL_IMAGES, images, message);
    }
    // A fresh demo race, started and run until it is in the view wanted.
    void restart(bool straight)
    {
        renderer.reset();
        random = std::make_unique<LcgRandom>(seed++);
        QelRace race = LoadQelRace(ReplayFile{}, QelSettings{}, *random);
        pictures = BuildQelPictures(images, race);
        model = std::make_unique<RaceModel>(std::move(race), false, 6);
        model->setMiniMap(&pictures.scenery.plate);
        commentary = std::make_unique<Commentary>(
            *random, [this](std::string_view s) { return text.width(s, TextStyle{16, false, 0xFFFFFF}); }, false);
        Commentary *c = commentary.get();
        model->commentary = [c](RaceModel &m) {
            c->update(m);
            m.finishStage = c->finishStage();
        };
        model->finishStage = 0;
        renderer = std::make_unique<FrameRenderer>(pictures, text);
        while (straight && !(model->straightView() && model->straightPause() == 0))
            step();
    }
    void step()
    {
        model->advanceFrame();
        renderer->render(*model, commentary.get(), frame);
    }
};

Scene *TheScene()
{
    static Scene *scene = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        kv::gui::InstallFontAliases();
        static int argc = 1;
        static char name[] = "kv_replay_bench";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        auto *s = new Scene;
        if (!s->load()) {
            delete s;
            return static_cast<Scene *>(nullptr);
        }
        return s;
    }();
    return scene;
}

// The baseline: copying the frame's bytes once, as showing it on the screen at least does.
void BM_PlainFrameCopy(benchmark::State &state)
{
    TABitmap from(600, 400), to(600, 400);
    for (auto _ : state) {
        to.CopyRect(0, 0, from, 0, 0, 600, 400);
        benchmark::DoNotOptimize(to.scanLine(0));
    }
}
BENCHMARK(BM_PlainFrameCopy);

void RenderFrames(benchmark::State &state, bool straight)
{
    Scene *scene = TheScene();
    if (scene == nullptr) {
        state.SkipWithError("the pictures of Img/ could not be read");
        return;
    }
    Scene &s = *scene;
    s.restart(straight);
    for (auto _ : state) {
        if (!s.model->wantsFrame() || (straight ? s.model->raceState() > 2 : s.model->straightView())) {
            state.PauseTiming();
            s.restart(straight);
            state.ResumeTiming();
        }
        s.step();
        benchmark::DoNotOptimize(s.frame.scanLine(0));
    }
}

// The turn at zoom size 6: the view of the field stretched to twice its size.
void BM_FrameTurnZoom6(benchmark::State &state)
{
    RenderFrames(state, false);
}
BENCHMARK(BM_FrameTurnZoom6)->Unit(benchmark::kMillisecond);

void BM_FrameStraight(benchmark::State &state)
{
    RenderFrames(state, true);
}
BENCHMARK(BM_FrameStraight)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
