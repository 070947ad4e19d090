// The renderer's costs on the showcase scene.
//   ShowcaseFrame: one whole frame (update, draw lists, GL drawing, glFinish) rendered
//     off-screen into a 720 x 1280 framebuffer. Needs a GL context; with Mesa's software
//     renderer run it as
//       xvfb-run -a -s "-screen 0 720x1280x24" build/bench/bench_render
//     (or SDL_VIDEODRIVER=offscreen for an EGL context without any X server).
//     Yardstick on the same machine: xvfb-run -a glmark2-es2 --off-screen -b build
//   DrawLists300: the CPU work of building one frame's draw lists (world and UI) with 300
//     zombie figures ahead of the camera; no GL involved.
// Counters: draw_calls per frame, instances drawn, renderers culled.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content/ShowcaseScene.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/UISystem.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/SdlWindow.h"
#include "support/TestWorld.h"

namespace {

void Report(benchmark::State& state, const zr::DrawList& list) {
    int instances = 0;
    for (const auto* batches : {&list.opaque, &list.shadows, &list.transparent}) {
        for (const zr::MeshBatch& b : *batches)
            instances += b.instanceCount;
    }
    state.counters["draw_calls"] = list.DrawCallCount();
    state.counters["instances"] = instances;
    state.counters["culled"] = list.culledRenderers;
}

void ShowcaseFrame(benchmark::State& state) {
    auto window = zr::SdlWindow::Open({.title = "bench", .width = 720, .height = 1280});
    if (!window) {
        state.SkipWithError("no GL context: run under xvfb-run");
        return;
    }
    {
        zr::test::TestWorld t;
        zr::UISystem::Of(t.world).screen.SetSize(720, 1280);
        auto& render = t.world.AddSystem<zr::RenderSystem>(t.world);
        zr::RenderTarget target;
        if (!render.Initialize() || !target.Create({720, 1280})) {
            state.SkipWithError("renderer cannot start");
            render.Shutdown();
            return;
        }
        render.SetViewport({720, 1280});
        zr::BuildShowcaseScene(t.world, zr::ShowcaseOptions{});
        target.Bind();
        // The drive is measured over its first seconds, where the crowd is in view; the
        // scene starts over (untimed) before the car runs past it.
        constexpr int kDriveFrames = 240;
        int frame = kDriveFrames;
        for (auto _ : state) {
            if (frame++ == kDriveFrames) {
                state.PauseTiming();
                t.world.scenes.LoadNow(t.world, 0);
                t.Step(10);  // past the first uploads
                glFinish();
                frame = 0;
                state.ResumeTiming();
            }
            t.Step();
            glFinish();
        }
        Report(state, render.LastDrawList());
        state.counters["gl_draw_calls"] = render.Stats().drawCalls;
        state.counters["triangles"] = render.Stats().triangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        zr::RenderTarget::Unbind();
        target.Destroy();
        render.Shutdown();
    }
}

void DrawLists300(benchmark::State& state) {
    zr::test::TestWorld t;
    zr::UISystem::Of(t.world).screen.SetSize(720, 1280);
    auto& render = t.world.AddSystem<zr::RenderSystem>(t.world);  // never initialised: no GL
    render.SetViewport({720, 1280});
    zr::BuildShowcaseScene(t.world, zr::ShowcaseOptions{.zombies = 300});
    t.Step(3);
    zr::DrawList list;
    for (auto _ : state) {
        render.BuildDrawList(list);
        benchmark::DoNotOptimize(list.instances.data());
    }
    Report(state, list);
    state.counters["renderers"] =
        static_cast<double>(zr::RenderRegistry::Of(t.world).Renderers().size());
}

BENCHMARK(ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(DrawLists300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
