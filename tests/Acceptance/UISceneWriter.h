#pragma once
// What the writers of the UI package's acceptance scenes share: the canvas scene writer over a
// fixture scene, its canvas named kGraphicsCanvasName.
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/UIGraphicsFixtures.h"
#include "tools/content/CanvasSceneWriter.h"

namespace accept
{
struct SceneWriter : content::CanvasSceneWriter<FixtureScene>
{
    void Canvas() { CanvasSceneWriter::Canvas(kGraphicsCanvasName); }
};
using content::PlainImage;
} // namespace accept
