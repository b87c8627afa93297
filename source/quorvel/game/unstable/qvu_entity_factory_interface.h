#ifndef Quorvel_EntityFactoryInterface_h
#define Quorvel_EntityFactoryInterface_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <string>

namespace Quorvel
{
	namespace Game
	{

		class Entity;
		class EntityManager;

		namespace Unstable
		{

			// Creates entities by name for loaders (the map loader) and hands them to a manager.
			class EntityFactoryInterface
			{
			public:
				// The manager is not owned and must outlive the factory.
				explicit EntityFactoryInterface(EntityManager& entityManager);
				virtual ~EntityFactoryInterface(void);

				// A created entity is added to the manager, which then owns and deletes it. Null is returned as is.
				Entity* CreateAndAddEntity(const std::string& entityName, const Quorvel::Core::DynamicStructure& properties);

				virtual Entity* CreateEntity(const std::string& entityName, const Quorvel::Core::DynamicStructure& properties) = 0;

			private:
				EntityManager& mEntityManager;
			};

		} //namespace Unstable
	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_EntityFactoryInterface_h */
