# Box2D, the whole library, with the CMake package file find_package(box2d) reads.
set(b2 "${BOX2D_TREE}/src")
add_library(box2d STATIC
    ${b2}/collision/b2_broad_phase.cpp ${b2}/collision/b2_chain_shape.cpp
    ${b2}/collision/b2_circle_shape.cpp ${b2}/collision/b2_collide_circle.cpp
    ${b2}/collision/b2_collide_edge.cpp ${b2}/collision/b2_collide_polygon.cpp
    ${b2}/collision/b2_collision.cpp ${b2}/collision/b2_distance.cpp
    ${b2}/collision/b2_dynamic_tree.cpp ${b2}/collision/b2_edge_shape.cpp
    ${b2}/collision/b2_polygon_shape.cpp ${b2}/collision/b2_time_of_impact.cpp
    ${b2}/common/b2_block_allocator.cpp ${b2}/common/b2_draw.cpp ${b2}/common/b2_math.cpp
    ${b2}/common/b2_settings.cpp ${b2}/common/b2_stack_allocator.cpp ${b2}/common/b2_timer.cpp
    ${b2}/dynamics/b2_body.cpp ${b2}/dynamics/b2_chain_circle_contact.cpp
    ${b2}/dynamics/b2_chain_polygon_contact.cpp ${b2}/dynamics/b2_circle_contact.cpp
    ${b2}/dynamics/b2_contact.cpp ${b2}/dynamics/b2_contact_manager.cpp
    ${b2}/dynamics/b2_contact_solver.cpp ${b2}/dynamics/b2_distance_joint.cpp
    ${b2}/dynamics/b2_edge_circle_contact.cpp ${b2}/dynamics/b2_edge_polygon_contact.cpp
    ${b2}/dynamics/b2_fixture.cpp ${b2}/dynamics/b2_friction_joint.cpp
    ${b2}/dynamics/b2_gear_joint.cpp ${b2}/dynamics/b2_island.cpp ${b2}/dynamics/b2_joint.cpp
    ${b2}/dynamics/b2_motor_joint.cpp ${b2}/dynamics/b2_mouse_joint.cpp
    ${b2}/dynamics/b2_polygon_circle_contact.cpp ${b2}/dynamics/b2_polygon_contact.cpp
    ${b2}/dynamics/b2_prismatic_joint.cpp ${b2}/dynamics/b2_pulley_joint.cpp
    ${b2}/dynamics/b2_revolute_joint.cpp ${b2}/dynamics/b2_weld_joint.cpp
    ${b2}/dynamics/b2_wheel_joint.cpp ${b2}/dynamics/b2_world.cpp
    ${b2}/dynamics/b2_world_callbacks.cpp ${b2}/rope/b2_rope.cpp)
target_include_directories(box2d PRIVATE "${BOX2D_TREE}/src"
    PUBLIC "$<BUILD_INTERFACE:${BOX2D_TREE}/include>" "$<INSTALL_INTERFACE:include>")
set_target_properties(box2d PROPERTIES CXX_STANDARD 11 CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

install(TARGETS box2d EXPORT box2d ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT box2d NAMESPACE box2d:: FILE box2dConfig.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/box2d)
install(DIRECTORY "${BOX2D_TREE}/include/box2d" DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
