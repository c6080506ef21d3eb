#include "engine/physics/dynamics_world.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

// Bullet refreshes the box of every active object each step. The boxes of objects moved by their
// transform (static and kinematic ones) are kept by the service's sync, enlarged, so Bullet's tight box
// would never change them: only the boxes of the bodies it moves itself are refreshed, in the order of
// its object list (the broadphase's tree, and so the order pairs are found in, follows it).
void DynamicsWorld::updateAabbs() {
    bodies_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->isActive() && !b->isStaticOrKinematicObject()) bodies_.push_back(b);
    }
    if (bodies_.size() > 1)
        std::sort(bodies_.begin(), bodies_.end(), [](const btRigidBody* a, const btRigidBody* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
    for (btRigidBody* b : bodies_) updateSingleAabb(b);
}

namespace {

// A basis without rotation: ones down the diagonal, zeros (of either sign) elsewhere.
bool unrotated(const btMatrix3x3& m) {
    return m[0][0] == 1 && m[1][1] == 1 && m[2][2] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 &&
           m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
}

}  // namespace

// The kinematic bodies are all in the non-static list: found there, not among all objects. A body that
// turned no way since the last step (traffic keeping its lane) gets its velocities without Bullet's
// rotation difference: between two unrotated bases it works out exactly to no rotation (the basis
// products are exact, the quaternion is (0, 0, 0, 1), the angle +0), so the spin is +0 and only the
// move is divided by the step, as Bullet divides it.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->getActivationState() == ISLAND_SLEEPING || !b->isKinematicObject()) continue;
        const btTransform& from = b->getInterpolationWorldTransform();
        const btTransform& to = b->getWorldTransform();
        if (timeStep == 0 || b->getMotionState() || !unrotated(from.getBasis()) ||
            !unrotated(to.getBasis())) {
            b->saveKinematicState(timeStep);
            continue;
        }
        const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
        const btVector3 angular(0, 0, 0);
        b->setLinearVelocity(linear);
        b->setAngularVelocity(angular);
        b->setInterpolationLinearVelocity(linear);
        b->setInterpolationAngularVelocity(angular);
        b->setInterpolationWorldTransform(to);
    }
}

// Bullet predicts every moving body's next pose here only to decide whether it needs a swept test;
// without continuous detection for the body that prediction is thrown away.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (continuous && b->getCcdSquareMotionThreshold() != 0)
            createPredictiveContactsInternal(&b, 1, timeStep);
        else
            b->setHitFraction(1.f);
    }
}

// Most steps nothing touches that needs a response: no joints, no swept contacts, no contact point in a
// pair the solver would be handed, and no body that may fall asleep (sleep is what islands decide).
// Then islands only tag objects for a solver that has nothing to solve.
bool DynamicsWorld::quietStep() const {
    if (m_constraints.size() != 0 || m_predictiveManifolds.size() != 0) return false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getActivationState() != DISABLE_DEACTIVATION) return false;
    btDispatcher* d = m_dispatcher1;
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (d->needsResponse(a, b)) return false;
    }
    return true;
}

void DynamicsWorld::calculateSimulationIslands() {
    quiet_ = quietStep();
    if (!quiet_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

namespace {

bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// A body that does not spin and is not pushed to (every rotation frozen, as the bike's) gets a zero
// gyroscopic impulse when its inertia and pose are finite, and the sum below makes +0 of every zero
// whatever its sign: the impulse is not worth its ~500 instructions.
bool turnsNoWay(const btRigidBody& body, const btVector3& angular, const btVector3& torqueImpulse) {
    const btVector3 zero(0, 0, 0);
    if (!(angular == zero) || !(torqueImpulse == zero)) return false;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    return finite(body.getLocalInertia()) && finite(basis[0]) && finite(basis[1]) && finite(basis[2]);
}

}  // namespace

// What the sequential impulse solver leaves on a body when it has no constraint to solve: the velocities
// plus the step's external impulses (gyroscopic ones included), summed as it sums them.
void DynamicsWorld::writeBackUnsolved(btRigidBody& body, btScalar timeStep) const {
    btVector3 linear = body.getLinearVelocity();
    btVector3 angular = body.getAngularVelocity();
    const btVector3 forceImpulse = body.getTotalForce() * body.getInvMass() * timeStep;
    btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * timeStep;
    if (body.getInvMass() && !turnsNoWay(body, angular, torqueImpulse)) {
        const int flags = body.getFlags();
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
            torqueImpulse -= body.computeGyroscopicForceExplicit(getSolverInfo().m_maxGyroscopicForce) *
                             body.getInvInertiaTensorWorld() * timeStep;
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            torqueImpulse += body.computeGyroscopicImpulseImplicit_World(timeStep);
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(timeStep);
    }
    // The solver adds its (zero) velocity change before the impulses: -0 becomes +0 there too.
    linear += btVector3(0, 0, 0);
    angular += btVector3(0, 0, 0);
    body.setLinearVelocity(linear + forceImpulse);
    body.setAngularVelocity(angular + torqueImpulse);
    body.setCompanionId(-1);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (!quiet_) {
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        return;
    }
    ++quietSteps_;
    // The solver's bodies: every awake moving body (each is in an island that is awake), and the rigid
    // bodies of the pairs it would be handed without points, kinematic ones for their velocity.
    bodies_.clear();
    auto add = [this](btRigidBody* b) {
        if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
    };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) add(m_nonStaticRigidBodies[i]);
    btDispatcher* d = m_dispatcher1;
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (!d->needsResponse(a, b)) continue;
        for (const btCollisionObject* o : {a, b}) {
            btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(o));
            if (rb && (rb->getInvMass() || rb->isKinematicObject())) add(rb);
        }
    }
    for (btRigidBody* b : bodies_) writeBackUnsolved(*b, solverInfo.m_timeStep);
}

}  // namespace engine::physics_detail
