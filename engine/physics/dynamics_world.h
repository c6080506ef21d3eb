#pragma once
// Bullet's dynamics world as the physics service uses it: the same step, less the walks over every
// collision object that only the few rigid bodies need (a race holds hundreds of idle static and trigger
// objects and one or two bodies Bullet moves). Every float comes out as Bullet's own world makes it.
//
// What it relies on, as the service builds its world: every collision object that is not a rigid body
// is flagged static or kinematic, and no rigid body is added static (a change of mode takes it out and
// back in).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Steps since the world was made in which no contact needed solving, so islands and the solver were
    // left out (for tests and benchmarks).
    long long quietSteps() const { return quietSteps_; }

protected:
    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    bool quietStep() const;
    void writeBackUnsolved(btRigidBody& body, btScalar timeStep) const;

    std::vector<btRigidBody*> bodies_;  // scratch
    bool quiet_ = false;                // this step needs no islands and no solving
    long long quietSteps_ = 0;
};

}  // namespace engine::physics_detail
