#pragma once

#include "render/GraphicComponent.h"
#include "world/Actor_Template.h"

#include "ComponentTestEnv.h"

namespace TYG::test
{
    /// An actor at (10, 20), depth 2, whose template holds one graphic component template.
    class GraphicComponentTest : public ComponentTest
    {
    protected:
        void SetUp() override
        {
            ComponentTest::SetUp();
            if (IsSkipped())
                return;
            m_graphicTemplate = new GraphicComponent_Template;
            m_template.getComponents().push_back(m_graphicTemplate);
        }

        /// Loads the actor; read stands for the component as the actor's data gave it.
        GraphicComponent* make(GraphicComponent* read = nullptr, const Vec2d& scale = Vec2d(1.0f, 1.0f))
        {
            m_actor = new TemplateActor;
            if (read != nullptr)
                m_actor->addComponent(read);
            m_actor->setLocalInitialScale(scale);
            load(m_actor, "graphic", &m_template, Vec3d(10.0f, 20.0f, 2.0f));
            return m_actor->GetComponent<GraphicComponent>();
        }

        void send(Event& event) { m_actor->onEvent(&event); }

        Actor_Template m_template;
        GraphicComponent_Template* m_graphicTemplate = nullptr; // owned by m_template
        TemplateActor* m_actor = nullptr;
    };
}
