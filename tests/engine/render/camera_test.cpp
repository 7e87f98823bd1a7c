// The camera's mapping between screen pixels and world positions, and which camera is main.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "render_scene_fixture.h"

namespace lk {
namespace {

using testing::RenderScene;

// Checks the conversion between screen pixels and world positions for an orthographic camera, and
// the choice of the main camera. Table rows set a camera's position, turn, size and aspect, then
// send a screen point to the world and back again. The expected numbers rest on a 540 by 900 pixel
// view with y upwards, where the orthographic size is half the visible height in world units. At
// size 5 that is 900 / 10 = 90 pixels for one unit.
struct ProjectionCase {
    const char* name;
    float orthographicSize;
    float aspect;
    Vec3 cameraPosition;
    float cameraTurnZ;  // degrees
    Vec3 screen;
    Vec3 expectedWorld;
};

// GoogleTest finds this overload by argument type and uses it when it describes a parameter.
void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

// RenderScene is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CameraProjection : public RenderScene,
                         public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, MapsScreenToWorldAndBack) {
    const ProjectionCase& c = GetParam();
    Camera& camera = addCamera(c.cameraPosition);
    camera.orthographicSize = c.orthographicSize;
    camera.aspect = c.aspect;
    camera.object().setLocalRotation(Quat::eulerZ(c.cameraTurnZ));

    // The offset from the screen centre is scaled, turned with the camera and added to its
    // position. For CameraTurnedAboutZ, (540, 450) is 3 units right of centre; a 90 degree turn
    // makes that (0, 3), and the camera at (1, 0) gives (1, 3).
    Vec3 world = camera.screenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4f);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4f);
    EXPECT_NEAR(world.z, c.expectedWorld.z, 1e-4f);
    Vec3 back = camera.worldToScreen(world);
    // Pixels get a wider tolerance than units, because a world error of 1e-4 is already 0.009
    // pixels at 90 pixels per unit.
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(
        ProjectionCase{
            "CentreIsCameraPosition", 5, 0.6f, {0, 0, -10}, 0, {270, 450, 0}, {0, 0, -10}},
        ProjectionCase{
            "CentreOfMovedCamera", 5, 0.6f, {2.5f, -1, -10}, 0, {270, 450, 0}, {2.5f, -1, -10}},
        ProjectionCase{"TopRightCorner", 5, 0.6f, {0, 0, -10}, 0, {540, 900, 0}, {3, 5, -10}},
        ProjectionCase{
            "BottomLeftOfMovedCamera", 5, 0.6f, {1, 2, -10}, 0, {0, 0, 0}, {-2, -3, -10}},
        ProjectionCase{
            "ScreenDepthAddsToCameraZ", 5, 0.6f, {0, 0, -10}, 0, {360, 540, 10}, {1, 1, 0}},
        ProjectionCase{
            "SmallerSizeZoomsIn", 2.5f, 0.6f, {0, 0, -10}, 0, {540, 450, 0}, {1.5f, 0, -10}},
        ProjectionCase{"WiderAspect", 5, 1.2f, {0, 0, -10}, 0, {540, 450, 0}, {6, 0, -10}},
        ProjectionCase{"CameraTurnedAboutZ", 5, 0.6f, {1, 0, -10}, 90, {540, 450, 0}, {1, 3, -10}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderScene, WorldToScreenPlacesAnObjectByItsWorldPosition) {
    Camera& camera = addCamera({1, 0, -10});
    SceneObject& parent = world().createObject("parent");
    parent.setWorldPosition({1, 1, 0});
    SceneObject& child = world().createObject("child", &parent);
    child.setLocalPosition({1, 2, 3});

    // The child stands at (2, 3, 3) in the world, which is (1, 3, 13) from the camera. At 90
    // pixels per unit from the centre (270, 450) that lands on (360, 720) with depth 13.
    Vec3 screen = camera.worldToScreen(child.worldPosition());
    EXPECT_NEAR(screen.x, 270 + 90, 1e-3f);
    EXPECT_NEAR(screen.y, 450 + 3 * 90, 1e-3f);
    EXPECT_NEAR(screen.z, 13, 1e-4f);
}

TEST_F(RenderScene, MainCameraIsFirstEnabledMarkedMainElseFirstActive) {
    Camera& first = addCamera({0, 0, -10}, false, "first");
    Camera& markedButDisabled = addCamera({0, 0, -10}, true, "disabled");
    // Being marked as main does not help a disabled camera, so the unmarked first one is chosen.
    markedButDisabled.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);

    Camera& marked = addCamera({0, 0, -10}, true, "marked");
    EXPECT_EQ(Camera::main(), &marked);
    marked.object().setActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // Three cameras were added and just one of them can be main now, yet the list holds two: its
    // rule for leaving cameras out is not the one main() uses.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(RenderScene, SetAspectRefusesNonPositiveValues) {
    Camera& camera = addCamera();
    camera.setAspect(0.75f);
    EXPECT_FLOAT_EQ(camera.aspect, 0.75f);
    // Zero is refused with a log entry and the earlier 0.75 stays in force.
    camera.setAspect(0);
    EXPECT_FLOAT_EQ(camera.aspect, 0.75f);
    EXPECT_TRUE(log::contains("aspect"));
}

}  // namespace
}  // namespace lk
